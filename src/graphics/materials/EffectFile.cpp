/*
 * Turns an effect's name into a device effect: the text is read from the archive, the device
 * compiles it while an IncludeLoader serves its includes, and loadEffectFile then selects the
 * technique. compileEffectFile answers whether a compile was tried, not whether it succeeded, so
 * its caller must also look at the result and the effect.
 */
#include "graphics/materials/EffectFile.h"

#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/InputStream.h"
#include "graphics/Device.h"
#include "graphics/materials/ErrorReport.h"
#include "graphics/materials/IncludeLoader.h"

namespace vx {

using platform::GraphicsResult;

namespace {
constexpr size_t maxCompileMessageBytes = 1023;

bool readEffectFile(const std::string& name, std::string& text)
{
    text.clear();
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Effects, name + ".fx") || !stream)
        return false;
    text.assign(size, '\0');
    size_t count = 0;
    // An empty file counts as read without asking the stream; a short count fails, so a truncated
    // text does not reach the compiler.
    return size == 0 || (stream->readSome(text.data(), size, count) && count == size);
}

} // namespace

bool compileEffectFile(const std::string& name, std::shared_ptr<platform::DeviceEffect>& effect,
                       GraphicsResult& result, std::string& errors)
{
    effect.reset();
    errors.clear();
    std::string text;
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!readEffectFile(name, text) || !device)
        return false;
    IncludeLoader includes;
    result = device->createEffect(name, text, &includes, effect, errors);
    return true;
}

bool loadEffectFile(const std::string& name, std::shared_ptr<platform::DeviceEffect>& effect,
                    platform::EffectHandle& technique)
{
    effect.reset();
    technique = {};
    // Kept local until the end, so the caller's effect stays null while the steps below can still
    // fail.
    std::shared_ptr<platform::DeviceEffect> made;
    std::string errors;
    GraphicsResult r = GraphicsResult::Ok;
    if (!compileEffectFile(name, made, r, errors))
        return false;
    if (r != GraphicsResult::Ok || !made) {
        std::string message;
        if (r == GraphicsResult::InvalidCall)
            message = "invalid call for createeffect";
        else if (r == GraphicsResult::InvalidData)
            message = "invalid data for createeffect";
        // The compiler's messages, when there are any, replace the text chosen by the result code.
        if (!errors.empty())
            message = "error creating effect: " + errors;
        cutUtf8(message, maxCompileMessageBytes);
        Trace::print("%s", message.c_str());
        // Does not return, so made is not null below.
        fatalError(__FILE__, __LINE__, "%s", message.c_str());
    }
    // A null handle starts the search at the first technique of the file.
    if (made->findNextValidTechnique({}, technique) != GraphicsResult::Ok)
        reportError(__FILE__, __LINE__, "error finding technique in effect %s", name.c_str());
    made->setTechnique(technique);
    effect = std::move(made);
    return true;
}

} // namespace vx
