// Every body we write must be well-formed XML-RPC that an independent implementation (Python's
// standard xmlrpc module) reads back as the same values, and what it writes we must read.
#include "tessera/FaultResponse.h"
#include "tessera/MapRecord.h"
#include "tessera/XmlArray.h"
#include "tessera/XmlBase64.h"
#include "tessera/XmlBool.h"
#include "tessera/XmlDateTime.h"
#include "tessera/XmlEscape.h"
#include "tessera/XmlFloat.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/XmlStruct.h"
#include "tessera/XmlTag.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace vx;
namespace fs = std::filesystem;

namespace {

// Reads documents named on the command line and prints one canonical line per document; with
// "write" it writes a methodResponse of its own into the named file and prints the canonical line
// of its values.
const char* const checkScript = R"PY(
import json, sys, xmlrpc.client

def canon(v):
    if isinstance(v, bool):
        return {"boolean": v}
    if isinstance(v, int):
        return {"int": v}
    if isinstance(v, float):
        return {"double": "%g" % v}
    if isinstance(v, str):
        return {"string": v}
    if isinstance(v, bytes):
        return {"base64": v.hex()}
    if isinstance(v, list):
        return {"array": [canon(x) for x in v]}
    if isinstance(v, dict):
        return {"struct": [[k, canon(v[k])] for k in sorted(v, key=lambda s: s.encode("utf-8"))]}
    if hasattr(v, "strftime"):
        return {"dateTime": v.strftime("%Y%m%dT%H:%M:%S")}
    raise TypeError(type(v))

def line(obj):
    sys.stdout.write(json.dumps(obj, ensure_ascii=False, separators=(",", ":")) + "\n")

sys.stdout.reconfigure(encoding="utf-8")
if sys.argv[1] == "write":
    import datetime
    values = ({"name": "R&D <lab>", "n": -5, "ok": True, "f": 0.25, "when": datetime.datetime(2010, 1, 5, 9, 3, 7),
               "blob": bytes(range(200)), "list": [1, "two", [], {}], "utf": "caf\u00e9 \u2603"},)
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(xmlrpc.client.dumps(values, methodresponse=True))
    line({"params": [canon(v) for v in values]})
else:
    for name in sys.argv[2:]:
        data = open(name, "rb").read()
        try:
            params, method = xmlrpc.client.loads(data, use_builtin_types=True)
            line({"method": method, "params": [canon(p) for p in params]})
        except xmlrpc.client.Fault as fault:
            line({"fault": [fault.faultCode, fault.faultString]})
        except Exception:
            line({"refused": True})
)PY";

// Walks PATH from left to right and returns the first python3 that access reports as executable.
// An empty result means there is none, and SetUp turns that into a skipped test.
std::string findPython()
{
    const char* path = std::getenv("PATH");
    // getenv gives null when PATH is unset, and building a string from null is undefined, so an
    // empty list stands in and the loop finds nothing.
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir) / "python3";
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Runs the command through the shell and returns its standard output only. The exit status is
// dropped, and a pipe that can't be opened gives an empty string, so either kind of failure shows
// up as a mismatch in the text the caller compares.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n = 0;
    // Zero from fread means end of output or a read error. Appending by count rather than as a C
    // string keeps a short last block and any zero bytes intact.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Must escape exactly as Python's json.dumps does with ensure_ascii off, because the two sides are
// compared as text and not as parsed JSON. Quote, backslash and five control characters have short
// forms, other control characters get four lower-case hex digits, and the bytes of UTF-8 sequences
// pass through unchanged.
void jsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// The same canonical form as the script's, from our own tree.
void canon(std::string& out, const XmlNode& node)
{
    int32_t i = 0;
    bool b = false;
    float f = 0;
    std::string s;
    int64_t t = 0;
    int size = 0;
    std::vector<std::string> names;
    // Each getter answers true only for its own kind of node, so this chain is the type switch.
    // The braces and key names must match what the script's canon produces, with no blanks after
    // commas or colons.
    if (node.getInt(i)) {
        out += "{\"int\":" + std::to_string(i) + "}";
    } else if (node.getBool(b)) {
        out += b ? "{\"boolean\":true}" : "{\"boolean\":false}";
    } else if (node.getFloat(f)) {
        char text[32];
        // Six significant digits on both sides hide the digits lost in the written text:
        // 123456789.0f gives 1.23457e+08 here, and the peer prints the same after reading the
        // shortened number.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
        out += "{\"double\":\"" + std::string(text) + "\"}";
    } else if (node.getString(s)) {
        out += "{\"string\":";
        jsonString(out, s);
        out += "}";
    } else if (node.getBase64(s)) {
        out += "{\"base64\":\"";
        // Going through unsigned char matters: a negative char would widen to eight hex digits,
        // and snprintf would keep only the leading ff. Two lower-case digits per byte equal
        // Python's bytes.hex().
        for (const unsigned char c : s) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            out += hex;
        }
        out += "\"}";
    } else if (node.getDateTime(t)) {
        // Our writer's text form is the reference: take it from the written value.
        std::string written;
        node.write(written, 0);
        // The marker is 8 characters long and its first match ends the opening tag, so start is
        // the first character of the value. The form 20100105T09:03:07 has 17 characters.
        const size_t start = written.find("iso8601>") + 8;
        out += "{\"dateTime\":\"" + written.substr(start, 17) + "\"}";
    } else if (node.size(size)) {
        out += "{\"array\":[";
        for (int k = 0; k < size; ++k) {
            if (k > 0)
                out += ',';
            canon(out, *node.at(k));
        }
        out += "]}";
    } else if (node.memberNames(names)) {
        // A struct becomes a list of name and value pairs, which makes member order part of the
        // compared text. memberNames yields byte order, and the script sorts by the UTF-8 bytes of
        // the name to get the same.
        out += "{\"struct\":[";
        for (size_t k = 0; k < names.size(); ++k) {
            if (k > 0)
                out += ',';
            out += '[';
            jsonString(out, names[k]);
            out += ',';
            // Only a struct gets this far, which is what the cast relies on. member takes the name
            // as it stands, whereas find would read it as a dotted path. The result is
            // dereferenced, so sample structs must not hold null members.
            canon(out, *static_cast<const XmlStruct&>(node).member(names[k]));
            out += ']';
        }
        out += "]}";
    } else {
        // Reached by a node that no getter above claims, such as a plain tag. The script has no
        // such form, so the comparison fails instead of passing by accident.
        out += "null";
    }
}

// Builds the line the script prints for a call, keys in the same order: a call without parameters
// gives {"method":"Logoff","params":[]}.
std::string canonCall(const std::string& method, const std::vector<std::unique_ptr<XmlNode>>& params)
{
    std::string out = "{\"method\":";
    jsonString(out, method);
    out += ",\"params\":[";
    for (size_t k = 0; k < params.size(); ++k) {
        if (k > 0)
            out += ',';
        canon(out, *params[k]);
    }
    return out + "]}";
}

// Owns its parameter nodes through unique_ptr, so a Call can be moved but not copied. That is why
// sampleCalls moves each one into the result.
struct Call {
    std::string method;
    std::vector<std::unique_ptr<XmlNode>> params;
};

// Supplies the calls that are written and compared. To cover a new value type, add it here and
// give it a form both in canon above and in the script.
std::vector<Call> sampleCalls()
{
    std::vector<Call> calls;
    calls.push_back({"Logoff", {}});

    Call scalars{"Scalars", {}};
    scalars.params.push_back(std::make_unique<XmlInt>(5));
    scalars.params.push_back(std::make_unique<XmlInt>(INT32_MIN));
    scalars.params.push_back(std::make_unique<XmlBool>(true));
    scalars.params.push_back(std::make_unique<XmlBool>(false));
    // Covers zero, exact and inexact fractions, a number with more digits than the text form
    // keeps, and exponents in both directions up to nearly the largest float.
    for (float f : {0.0f, 1.5f, -0.1f, 123456789.0f, 1e-7f, 3.40282e38f})
        scalars.params.push_back(std::make_unique<XmlFloat>(f));
    // The epoch, an ordinary time, the last second of 29 February 2000, and the first second of
    // 2100, which no longer fits in 32 signed bits.
    for (int64_t t : {int64_t{0}, int64_t{1262682187}, int64_t{951868799}, int64_t{4102444800}})
        scalars.params.push_back(std::make_unique<XmlDateTime>(t));
    calls.push_back(std::move(scalars));

    Call strings{"SendChat", {}};
    // Mixes text that already looks escaped, markup, line breaks, outer blanks and UTF-8
    // characters of two, three and four bytes. Each must come back byte for byte, so an escaping
    // step done twice or left out would show.
    for (const char* s : {"", "plain", "a & b", "a &amp; b", "&lt;tag&gt;", "<b>\"quoted\" 'single'</b>", "]]> and <!--",
             "tab\tand\nline", "carriage\r\nreturn\r", "caf\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x8e\xb2", "   leading and trailing   "})
        strings.params.push_back(std::make_unique<XmlString>(s));
    calls.push_back(std::move(strings));

    Call blobs{"SubmitOrders", {}};
    std::string binary;
    // 37 is odd, so it shares no factor with 256 and any 256 steps in a row hit every byte value
    // once: 0, 37, 74, 111, 148, 185, 222, then 259 % 256 = 3.
    for (int k = 0; k < 1000; ++k)
        binary += static_cast<char>(k * 37 % 256);
    // Lengths 48 and 49 sit on either side of a line break in the encoded text, since 48 bytes
    // encode to 64 characters.
    for (const std::string& bytes : {std::string(), std::string("x"), std::string(48, 'y'), std::string(49, 'z'), binary})
        blobs.params.push_back(std::make_unique<XmlBase64>(bytes, false));
    calls.push_back(std::move(blobs));

    Call nested{"ChangeLobbySettings", {}};
    // Members go in out of order, and one name needs escaping itself. Byte order makes them "R&D
    // <x>", "Zed", "a", "b".
    auto inner = std::make_unique<XmlStruct>();
    inner->set("b", std::make_unique<XmlInt>(2));
    inner->set("a", std::make_unique<XmlString>("first"));
    inner->set("R&D <x>", std::make_unique<XmlBool>(true));
    inner->set("Zed", std::make_unique<XmlArray>());
    auto list = std::make_unique<XmlArray>();
    list->add(std::make_unique<XmlInt>(1));
    list->add(std::move(inner));
    auto deeper = std::make_unique<XmlArray>();
    deeper->add(std::make_unique<XmlStruct>());
    deeper->add(std::make_unique<XmlArray>());
    list->add(std::move(deeper));
    nested.params.push_back(std::move(list));
    nested.params.push_back(writeMapRecord(MapRecord{7, "Twin Rivers", "Two & two", 4, true, 2, 300, 20, "Ann <a@b>"}));
    calls.push_back(std::move(nested));
    return calls;
}

// Gives each test a scratch directory holding the Python script, or skips the test when there is
// no interpreter.
class XmlRpcCrossCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = findPython();
        if (python.empty())
            GTEST_SKIP() << "python3 not found on PATH";
        // The process id keeps test programs running side by side out of each other's files. Tests
        // within one process reuse the name, which works because TearDown removes the directory in
        // between.
        dir = fs::temp_directory_path() / ("vx-xmlrpc-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before a command runs it.
        std::ofstream(dir / "check.py") << checkScript;
    }
    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp, and dir is still empty then.
        if (!dir.empty())
            fs::remove_all(dir);
    }

    // Single quotes keep blanks in the two paths away from the shell. args goes in as given, so
    // callers quote their own file names.
    std::string command(const std::string& args) const
    {
        return "'" + python + "' '" + (dir / "check.py").string() + "' " + args;
    }

    std::string python;
    fs::path dir;
};

} // namespace

// Writes every body to a file first, then runs the script once over all of them. The order of the
// arguments decides the order of the output lines, so files and expected must grow together.
TEST_F(XmlRpcCrossCheckTest, BodiesWeWriteAreReadBackWithTheSameValues)
{
    const std::vector<Call> calls = sampleCalls();
    std::string files;
    std::string expected;
    for (size_t k = 0; k < calls.size(); ++k) {
        std::string frame;
        writeMethodCall(frame, static_cast<int>(k + 1), calls[k].method, calls[k].params);
        EXPECT_TRUE(xmlCarries(frame)) << calls[k].method;
        const size_t headerEnd = frame.find("\r\n");
        // Has to stop the test here: npos + 2 would wrap round to 1 and cut a meaningless body out
        // of the frame.
        ASSERT_NE(headerEnd, std::string::npos);
        const std::string body = frame.substr(headerEnd + 2);
        EXPECT_EQ(frame.substr(0, headerEnd),
            "type: rpc reqid: " + std::to_string(k + 1) + " length: " + std::to_string(body.size()));
        const fs::path file = dir / ("call" + std::to_string(k) + ".xml");
        std::ofstream(file, std::ios::binary) << body;
        files += " '" + file.string() + "'";
        expected += canonCall(calls[k].method, calls[k].params) + "\n";
    }
    // Local faults too, with text that needs escaping.
    for (const auto& [code, text] : {std::pair<int, std::string>{LocalFault::answerLost, LocalFault::answerLostText},
             {LocalFault::unableToConnect, LocalFault::unableToConnectText}, {7, "bad <input> & \"more\""}}) {
        // The code names the file, so two faults with the same code would overwrite each other and
        // the comparison would fail.
        const fs::path file = dir / ("fault" + std::to_string(code) + ".xml");
        std::ofstream(file, std::ios::binary) << makeFaultResponse(code, text);
        files += " '" + file.string() + "'";
        std::string line = "{\"fault\":[" + std::to_string(code) + ",";
        jsonString(line, text);
        expected += line + "]}\n";
    }
    EXPECT_EQ(run(command("read" + files)), expected);
}

TEST_F(XmlRpcCrossCheckTest, ControlCharactersWeDoNotSendWouldBeRefused)
{
    // What the conductor refuses to send is exactly what the peer's reader would refuse.
    std::string files;
    std::string expected;
    // The character after each hex escape must not be a hex digit, or the compiler would take it
    // into the escape. The blank before "feed" keeps its f out.
    for (const char* text : {"bell \x07", "vertical \x0b tab", "form \x0c feed", "escape \x1b[0m", "end \x1f"}) {
        std::vector<std::unique_ptr<XmlNode>> params;
        params.push_back(std::make_unique<XmlString>(text));
        std::string frame;
        writeMethodCall(frame, 1, "SendChat", params);
        EXPECT_FALSE(xmlCarries(frame)) << text;
        // files grows on each pass, so its length makes a fresh name each time, starting with
        // control0.xml.
        const fs::path file = dir / ("control" + std::to_string(files.size()) + ".xml");
        std::ofstream(file, std::ios::binary) << frame.substr(frame.find("\r\n") + 2);
        files += " '" + file.string() + "'";
        expected += "{\"refused\":true}\n";
    }
    EXPECT_EQ(run(command("read" + files)), expected);
}

TEST_F(XmlRpcCrossCheckTest, ResponsesWrittenElsewhereAreReadWithTheSameValues)
{
    const fs::path file = dir / "response.xml";
    // Has to come before the file is opened: the script creates it, and run returns only after
    // pclose has waited for the script to end.
    const std::string expected = run(command("write '" + file.string() + "'"));
    std::ifstream in(file, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto root = parseXmlRpc(body);
    ASSERT_TRUE(root) << body;
    // The script writes a single parameter, so one lookup reaches the whole value and the expected
    // params list has one entry.
    const XmlNode* value = root->find("params.param.value");
    ASSERT_TRUE(value) << body;
    std::string ours = "{\"params\":[";
    canon(ours, *value);
    ours += "]}\n";
    EXPECT_EQ(ours, expected);
}
