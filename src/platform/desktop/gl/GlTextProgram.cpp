/*
 * Draws batches of glyph triangles, each with its own atlas texture, into a framebuffer in one
 * colour and within a clip rectangle. The constructor builds the program, through the cache if
 * there is one, with a vertex array, a buffer and a sampler; if the program fails, the rest is not
 * made and draw returns false. draw checks its input, lets drawBatches do the work and then asks
 * GL for errors. drawBatches holds a SavedState for its whole length, so the caller's GL state
 * comes back when it returns. All of it needs the context current.
 */
#include "platform/desktop/gl/GlTextProgram.h"

#include "platform/desktop/gl/GlProgramBuild.h"

#include <algorithm>

namespace vx::platform {

namespace {

// corner.xy is a position in pixels from the top left and corner.zw the place in the atlas. In a
// target 600 high, corner.y 0 gives y = -1, the first row of a texture; for the window the sign is
// flipped to +1, its top edge.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec4 corner;
uniform vec2 targetSize;
uniform bool toWindow;
out vec2 texel;
void main()
{
    texel = corner.zw;
    // A texture target's rows run from the top in GL's row order; the window's from the bottom.
    float y = corner.y * 2.0 / targetSize.y - 1.0;
    gl_Position = vec4(corner.x * 2.0 / targetSize.x - 1.0, toWindow ? -y : y, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel. It scales alpha alone and leaves the colour
// unmultiplied, which is what the GL_SRC_ALPHA blend in drawBatches expects.
const char* const fragmentSource = R"(#version 330 core
in vec2 texel;
uniform sampler2D atlas;
uniform vec4 color;
out vec4 fragment;
void main()
{
    fragment = vec4(color.rgb, color.a * texture(atlas, texel).r);
}
)";

// The state the text draw changes, taken at construction and put back at destruction.
class SavedState {
public:
    SavedState()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        // Texture and sampler bindings belong to a unit, so unit 0, the one the draw uses, is
        // selected before they are read. The caller's active unit had to be read before this line.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equationRgb_);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equationAlpha_);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_);
        blend_ = glIsEnabled(GL_BLEND);
        depthTest_ = glIsEnabled(GL_DEPTH_TEST);
        cull_ = glIsEnabled(GL_CULL_FACE);
        scissorTest_ = glIsEnabled(GL_SCISSOR_TEST);
        stencilTest_ = glIsEnabled(GL_STENCIL_TEST);
    }
    ~SavedState()
    {
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
        // This acts on the active unit, which the draw leaves at unit 0. The caller's unit is
        // therefore selected only after it; earlier, the texture would return to the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindSampler(0, static_cast<GLuint>(sampler_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                            static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
        glBlendEquationSeparate(static_cast<GLenum>(equationRgb_), static_cast<GLenum>(equationAlpha_));
        glDepthMask(depthMask_);
        glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
        enable(GL_BLEND, blend_);
        enable(GL_DEPTH_TEST, depthTest_);
        enable(GL_CULL_FACE, cull_);
        enable(GL_SCISSOR_TEST, scissorTest_);
        enable(GL_STENCIL_TEST, stencilTest_);
    }
    // A copy would put the state back a second time, at some later moment.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    static void enable(GLenum cap, GLboolean on)
    {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }

    // Kept as GLint because glGetIntegerv writes that type; the destructor casts names and enums
    // back.
    GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, activeTexture_ = 0, texture_ = 0, sampler_ = 0;
    GLint framebuffer_ = 0;
    GLint viewport_[4] = {}, scissor_[4] = {};
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLint equationRgb_ = 0, equationAlpha_ = 0;
    GLboolean depthMask_ = GL_TRUE;
    GLboolean colorMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean blend_ = GL_FALSE, depthTest_ = GL_FALSE, cull_ = GL_FALSE, scissorTest_ = GL_FALSE;
    GLboolean stencilTest_ = GL_FALSE;
};

} // namespace

GlTextProgram::GlTextProgram(GlProgramCache* cache)
{
    std::string log;
    GLenum failed = 0;
    // The log and the failed stage are dropped here; a caller learns of a failure when draw
    // returns false.
    program_ = makeProgram(vertexSource, fragmentSource, cache, log, failed);
    if (!program_)
        return;
    targetSize_ = glGetUniformLocation(program_, "targetSize");
    toWindow_ = glGetUniformLocation(program_, "toWindow");
    color_ = glGetUniformLocation(program_, "color");
    atlas_ = glGetUniformLocation(program_, "atlas");

    // The caller's two bindings are kept by hand, so that making the text program leaves them as
    // they were.
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // One vertex is four floats, x, y and the two atlas coordinates, 16 bytes in all. The call
    // records the buffer bound at this moment in the vertex array, so buffer_ must be bound before
    // it. drawBatches refills that same buffer, which keeps the record valid.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));

    // Glyphs sit on whole pixels, so each texel lands on one pixel.
    glGenSamplers(1, &sampler_);
    // A bound sampler object overrides the texture's own filter and wrap settings, so the atlas
    // textures' parameters play no part in this draw.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextProgram::~GlTextProgram()
{
    // After a failed build all four names are still zero and no GL call is made here.
    if (sampler_)
        glDeleteSamplers(1, &sampler_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (program_)
        glDeleteProgram(program_);
}

bool GlTextProgram::draw(const std::vector<Batch>& batches, GLuint framebuffer, int width, int height, const Rect& clip,
                         uint32_t color)
{
    // Framebuffer 0 is the window's own, whose rows GL counts from the bottom; the shader and the
    // clip rectangle are both turned over for it.
    const bool toWindow = framebuffer == 0;
    // An empty target is refused before any GL call; the vertex shader divides by both sizes.
    if (!program_ || width <= 0 || height <= 0)
        return false;
    // A separate function so that its SavedState is destroyed, and the state restored, before the
    // error check below.
    drawBatches(batches, framebuffer, width, height, clip, color, toWindow);
    // Asked once the state is put back: whatever went wrong, putting it back too, is this text's
    // failure, not left behind for the device's next call to report as its own.
    return glGetError() == GL_NO_ERROR;
}

void GlTextProgram::drawBatches(const std::vector<Batch>& batches, GLuint framebuffer, int width, int height,
                                const Rect& clip, uint32_t color, bool toWindow)
{
    // Must stay ahead of the first change below, or it would save the text draw's own state.
    const SavedState saved;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(program_);
    glUniform2f(targetSize_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(toWindow_, toWindow ? 1 : 0);
    // The colour is packed as alpha, red, green, blue from the highest byte down: 0x80FF0000 gives
    // red 1, green and blue 0, and alpha 128/255, about 0.5.
    glUniform4f(color_, static_cast<float>((color >> 16) & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
    // A sampler uniform takes the unit's index, so 0 here goes with GL_TEXTURE0 below.
    glUniform1i(atlas_, 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    // Text over what is there; the target's alpha gathers coverage as "over" does, so text drawn
    // on a transparent texture keeps its own opacity.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has a source factor of its own: 0.5 over a transparent target gives 0.5 * 1 + 0 * 0.5
    // = 0.5, where GL_SRC_ALPHA would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    // A mask left by an earlier draw would keep some channels of the text from being written.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // For a clip from row 100 to 140 in a window 600 high, the box below starts at 600 - 140 = 460
    // and is 40 high; in a texture it starts at 100.
    glEnable(GL_SCISSOR_TEST);
    // Clip rows count from the top: GL's first row in a texture target, its last in the window.
    glScissor(clip.left, toWindow ? height - clip.bottom : clip.top, clip.width(), clip.height());
    // The buffer keeps one piece's size: a long text is drawn piece by piece rather than
    // growing it to the longest text ever drawn.
    for (const Batch& batch : batches) {
        if (batch.vertices.empty())
            continue;
        // Binds to unit 0, made active above, where the shader looks for the atlas.
        glBindTexture(GL_TEXTURE_2D, batch.atlas);
        // A triangle takes 12 floats, so pieceFloats has to be a multiple of 12 for no triangle to
        // be split between pieces. The last piece takes what remains.
        for (size_t at = 0; at < batch.vertices.size(); at += pieceFloats) {
            const size_t floats = std::min(pieceFloats, batch.vertices.size() - at);
            // A fresh store for each piece: the draw before may still read the last one.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), batch.vertices.data() + at,
                         GL_STREAM_DRAW);
            // Four floats make a vertex: 48 floats draw 12 vertices, which is four triangles.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floats / 4));
        }
    }
}

} // namespace vx::platform
