#include "platform/graphics/EffectParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace vx::platform {

int floatsPerElement(EffectParameterType type)
{
    switch (type) {
    case EffectParameterType::Float: return 1;
    case EffectParameterType::Float2: return 2;
    case EffectParameterType::Float3: return 3;
    case EffectParameterType::Float4: return 4;
    case EffectParameterType::Float4x4: return 16;
    case EffectParameterType::Texture: return 0;
    }
    return 0;
}

const char* parameterTypeName(EffectParameterType type)
{
    switch (type) {
    case EffectParameterType::Float: return "float";
    case EffectParameterType::Float2: return "float2";
    case EffectParameterType::Float3: return "float3";
    case EffectParameterType::Float4: return "float4";
    case EffectParameterType::Float4x4: return "float4x4";
    case EffectParameterType::Texture: return "texture";
    }
    return "?";
}

namespace {

constexpr int maxIncludeDepth = 8;

struct SourceLine {
    std::string file;
    int line = 0;
    std::string text;
};

struct Token {
    std::string text;
    std::string file;
    int line = 0;
    bool isString = false;
};

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
            return false;
    return true;
}

class Parser {
public:
    Parser(EffectInclude* include, std::string& errors) : include_(include), errors_(errors) {}

    bool run(const std::string& name, const std::string& text, EffectDescription& out)
    {
        out = EffectDescription{};
        out.name = name;
        std::vector<SourceLine> lines;
        if (!expand(name, text, 0, lines))
            return false;
        if (!split(lines, out))
            return false;
        size_t pos = 0;
        while (pos < tokens_.size()) {
            if (!statement(pos, out))
                return false;
        }
        return validate(out);
    }

private:
    void error(const std::string& file, int line, const std::string& message)
    {
        errors_ += file + "(" + std::to_string(line) + "): error: " + message + "\n";
    }
    void error(const Token& t, const std::string& message) { error(t.file, t.line, message); }
    void errorAtEnd(const std::string& message)
    {
        if (tokens_.empty())
            error("", 0, message);
        else
            error(tokens_.back(), message + " at end of file");
    }

    bool expand(const std::string& file, const std::string& text, int depth, std::vector<SourceLine>& out)
    {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        bool inProgram = false;
        while (std::getline(in, raw)) {
            ++number;
            std::string t = trim(raw);
            if (!inProgram && t.rfind("include", 0) == 0 && (t.size() == 7 || std::isspace(static_cast<unsigned char>(t[7])))) {
                std::string rest = trim(t.substr(7));
                if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
                    error(file, number, "include expects a quoted file name");
                    return false;
                }
                std::string target = rest.substr(1, rest.size() - 2);
                if (!isPlainName(target)) {
                    error(file, number, "include names a plain file of the effects folder: " + target);
                    return false;
                }
                if (depth + 1 > maxIncludeDepth) {
                    error(file, number, "includes nested too deeply");
                    return false;
                }
                std::string included;
                if (!include_ || !include_->open(target, included)) {
                    error(file, number, "cannot open include file " + target);
                    return false;
                }
                if (!expand(target, included, depth + 1, out))
                    return false;
                continue;
            }
            if (t.rfind("glsl ", 0) == 0)
                inProgram = true;
            else if (t == "endglsl")
                inProgram = false;
            out.push_back({file, number, raw});
        }
        return true;
    }

    // Takes the GLSL programs out and turns the rest into tokens.
    bool split(const std::vector<SourceLine>& lines, EffectDescription& out)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string t = trim(lines[i].text);
            if (t.rfind("glsl ", 0) == 0) {
                std::string programName = trim(t.substr(5));
                if (!isIdentifier(programName)) {
                    error(lines[i].file, lines[i].line, "glsl expects a program name");
                    return false;
                }
                if (out.programs.count(programName)) {
                    error(lines[i].file, lines[i].line, "program " + programName + " defined twice");
                    return false;
                }
                std::string source;
                size_t j = i + 1;
                for (; j < lines.size() && trim(lines[j].text) != "endglsl"; ++j)
                    source += lines[j].text + "\n";
                if (j == lines.size()) {
                    error(lines[i].file, lines[i].line, "program " + programName + " has no endglsl");
                    return false;
                }
                out.programs[programName] = source;
                out.programLines[programName] = lines[i].line + 1;
                i = j;
                continue;
            }
            if (!tokenize(lines[i]))
                return false;
        }
        return true;
    }

    static bool isIdentifier(const std::string& s)
    {
        if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
            return false;
        for (char c : s)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
                return false;
        return true;
    }

    bool tokenize(const SourceLine& line)
    {
        const std::string& s = line.text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
                break;
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                size_t b = i;
                while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                    ++i;
                tokens_.push_back({s.substr(b, i - b), line.file, line.line});
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
                size_t b = i++;
                while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.' ||
                                        ((s[i] == '-' || s[i] == '+') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
                    ++i;
                tokens_.push_back({s.substr(b, i - b), line.file, line.line});
            } else if (c == '"') {
                size_t e = s.find('"', i + 1);
                if (e == std::string::npos) {
                    error(line.file, line.line, "unterminated string");
                    return false;
                }
                tokens_.push_back({s.substr(i + 1, e - i - 1), line.file, line.line, true});
                i = e + 1;
            } else if (std::string("{};=,[]").find(c) != std::string::npos) {
                tokens_.push_back({std::string(1, c), line.file, line.line});
                ++i;
            } else {
                error(line.file, line.line, std::string("unexpected character '") + c + "'");
                return false;
            }
        }
        return true;
    }

    bool expect(size_t& pos, const std::string& text)
    {
        if (pos >= tokens_.size()) {
            errorAtEnd("expected '" + text + "'");
            return false;
        }
        if (tokens_[pos].isString || tokens_[pos].text != text) {
            error(tokens_[pos], "expected '" + text + "' before '" + tokens_[pos].text + "'");
            return false;
        }
        ++pos;
        return true;
    }

    bool identifier(size_t& pos, std::string& out, const char* what)
    {
        if (pos >= tokens_.size()) {
            errorAtEnd(std::string("expected ") + what);
            return false;
        }
        if (tokens_[pos].isString || !isIdentifier(tokens_[pos].text)) {
            error(tokens_[pos], std::string("expected ") + what + " before '" + tokens_[pos].text + "'");
            return false;
        }
        out = tokens_[pos++].text;
        return true;
    }

    bool number(size_t& pos, float& out)
    {
        if (pos >= tokens_.size()) {
            errorAtEnd("expected a number");
            return false;
        }
        const std::string& t = tokens_[pos].text;
        char* end = nullptr;
        out = std::strtof(t.c_str(), &end);
        if (tokens_[pos].isString || t.empty() || *end != '\0') {
            error(tokens_[pos], "expected a number before '" + t + "'");
            return false;
        }
        ++pos;
        return true;
    }

    // "none", or each of r, g, b, a at most once in any order.
    static bool colorWriteMask(const std::string& word, ColorWriteMask& mask)
    {
        mask = ColorWriteMask{false, false, false, false};
        if (word == "none")
            return true;
        for (char c : word) {
            bool* channel = c == 'r' ? &mask.red : c == 'g' ? &mask.green : c == 'b' ? &mask.blue : c == 'a' ? &mask.alpha : nullptr;
            if (!channel || *channel)
                return false;
            *channel = true;
        }
        return true;
    }

    bool statement(size_t& pos, EffectDescription& out)
    {
        const Token& first = tokens_[pos];
        if (first.text == "technique")
            return technique(++pos, out, first);
        static const std::map<std::string, EffectParameterType> types = {
            {"float", EffectParameterType::Float},       {"float2", EffectParameterType::Float2},
            {"float3", EffectParameterType::Float3},     {"float4", EffectParameterType::Float4},
            {"float4x4", EffectParameterType::Float4x4}, {"texture", EffectParameterType::Texture}};
        auto type = types.find(first.text);
        if (first.isString || type == types.end()) {
            error(first, "expected a parameter or a technique before '" + first.text + "'");
            return false;
        }
        ++pos;
        EffectParameterDesc p;
        p.type = type->second;
        if (!identifier(pos, p.name, "a parameter name"))
            return false;
        if (pos < tokens_.size() && tokens_[pos].text == "[") {
            float count = 0;
            if (p.type == EffectParameterType::Texture) {
                error(tokens_[pos], "texture arrays are not supported");
                return false;
            }
            if (!number(++pos, count) || !expect(pos, "]"))
                return false;
            if (count < 1 || count > 1024 || count != static_cast<int>(count)) {
                error(tokens_[pos - 1], "array size must be a whole number from 1 to 1024");
                return false;
            }
            p.count = static_cast<int>(count);
            p.isArray = true;
        }
        if (p.type == EffectParameterType::Texture) {
            while (pos < tokens_.size() && tokens_[pos].text != ";") {
                const std::string& w = tokens_[pos].text;
                if (w == "linear")
                    p.filter = TextureFilter::Linear;
                else if (w == "point")
                    p.filter = TextureFilter::Point;
                else if (w == "wrap")
                    p.address = TextureAddress::Wrap;
                else if (w == "clamp")
                    p.address = TextureAddress::Clamp;
                else {
                    error(tokens_[pos], "unknown texture option '" + w + "'");
                    return false;
                }
                ++pos;
            }
        }
        size_t total = static_cast<size_t>(p.count) * floatsPerElement(p.type);
        p.defaults.assign(total, 0.0f);
        if (pos < tokens_.size() && tokens_[pos].text == "=") {
            if (p.type == EffectParameterType::Texture) {
                error(tokens_[pos], "a texture has no default value");
                return false;
            }
            ++pos;
            std::vector<float> values;
            do {
                float v = 0;
                if (!number(pos, v))
                    return false;
                values.push_back(v);
            } while (pos < tokens_.size() && tokens_[pos].text == "," && ++pos);
            if (values.size() != total) {
                error(first, "parameter " + p.name + " needs " + std::to_string(total) + " default values, not " +
                                 std::to_string(values.size()));
                return false;
            }
            p.defaults = values;
        }
        if (!expect(pos, ";"))
            return false;
        for (const auto& existing : out.parameters) {
            if (existing.name == p.name) {
                error(first, "parameter " + p.name + " declared twice");
                return false;
            }
        }
        out.parameters.push_back(std::move(p));
        return true;
    }

    bool boolean(size_t& pos, bool& out)
    {
        std::string w;
        if (!identifier(pos, w, "true or false"))
            return false;
        if (w != "true" && w != "false") {
            error(tokens_[pos - 1], "expected true or false, not '" + w + "'");
            return false;
        }
        out = w == "true";
        return true;
    }

    bool technique(size_t& pos, EffectDescription& out, const Token& at)
    {
        EffectTechniqueDesc t;
        if (!identifier(pos, t.name, "a technique name") || !expect(pos, "{"))
            return false;
        while (pos < tokens_.size() && tokens_[pos].text != "}") {
            EffectPassDesc pass;
            if (!expect(pos, "pass") || !identifier(pos, pass.name, "a pass name") || !expect(pos, "{"))
                return false;
            while (pos < tokens_.size() && tokens_[pos].text != "}") {
                std::string key;
                if (!identifier(pos, key, "a pass state") || !expect(pos, "="))
                    return false;
                std::string word;
                const Token& valueToken = pos < tokens_.size() ? tokens_[pos] : at;
                if (key == "vertex") {
                    if (!identifier(pos, pass.vertexProgram, "a program name"))
                        return false;
                } else if (key == "fragment") {
                    if (!identifier(pos, pass.fragmentProgram, "a program name"))
                        return false;
                } else if (key == "depthTest") {
                    if (!boolean(pos, pass.depthTest))
                        return false;
                } else if (key == "depthWrite") {
                    if (!boolean(pos, pass.depthWrite))
                        return false;
                } else if (key == "blend" || key == "blendAlpha") {
                    static const std::map<std::string, BlendMode> modes = {
                        {"none", BlendMode::None},         {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive},
                        {"modulate", BlendMode::Modulate}, {"over", BlendMode::Over}};
                    if (!identifier(pos, word, "a blend mode"))
                        return false;
                    auto mode = modes.find(word);
                    if (mode == modes.end()) {
                        error(valueToken, "unknown blend mode '" + word + "'");
                        return false;
                    }
                    if (key == "blend")
                        pass.blend = mode->second;
                    else
                        pass.blendAlpha = mode->second;
                } else if (key == "depthBias" || key == "slopeDepthBias") {
                    float bias = 0;
                    if (!number(pos, bias))
                        return false;
                    if (!std::isfinite(bias) || bias < -1.0f || bias > 1.0f) {
                        error(valueToken, key + " must lie from -1 to 1");
                        return false;
                    }
                    (key == "depthBias" ? pass.depthBias : pass.slopeDepthBias) = bias;
                } else if (key == "colorWrite") {
                    if (!identifier(pos, word, "the channels written"))
                        return false;
                    if (!colorWriteMask(word, pass.colorWrite)) {
                        error(valueToken, "colorWrite expects none or letters of rgba, not '" + word + "'");
                        return false;
                    }
                } else if (key == "cull") {
                    if (!identifier(pos, word, "a cull mode"))
                        return false;
                    if (word == "none")
                        pass.cull = CullMode::None;
                    else if (word == "cw")
                        pass.cull = CullMode::Clockwise;
                    else if (word == "ccw")
                        pass.cull = CullMode::CounterClockwise;
                    else {
                        error(valueToken, "unknown cull mode '" + word + "'");
                        return false;
                    }
                } else {
                    error(tokens_[pos - 2], "unknown pass state '" + key + "'");
                    return false;
                }
                if (!expect(pos, ";"))
                    return false;
            }
            if (!expect(pos, "}"))
                return false;
            t.passes.push_back(std::move(pass));
        }
        if (!expect(pos, "}"))
            return false;
        if (t.passes.empty()) {
            error(at, "technique " + t.name + " has no pass");
            return false;
        }
        for (const auto& existing : out.techniques) {
            if (existing.name == t.name) {
                error(at, "technique " + t.name + " declared twice");
                return false;
            }
        }
        out.techniques.push_back(std::move(t));
        return true;
    }

    bool validate(const EffectDescription& out)
    {
        if (out.techniques.empty()) {
            error(out.name, 0, "no technique");
            return false;
        }
        bool ok = true;
        for (const auto& t : out.techniques) {
            for (const auto& p : t.passes) {
                for (const std::string* program : {&p.vertexProgram, &p.fragmentProgram}) {
                    if (program->empty()) {
                        error(out.name, 0, "pass " + t.name + "." + p.name + " needs a vertex and a fragment program");
                        ok = false;
                        break;
                    }
                    if (!out.programs.count(*program)) {
                        error(out.name, 0, "pass " + t.name + "." + p.name + " names unknown program " + *program);
                        ok = false;
                    }
                }
            }
        }
        return ok;
    }

    EffectInclude* include_;
    std::string& errors_;
    std::vector<Token> tokens_;
};

} // namespace

GraphicsResult EffectParser::parse(const std::string& name, const std::string& text, EffectInclude* include,
                                   EffectDescription& description, std::string& errors)
{
    errors.clear();
    Parser parser(include, errors);
    return parser.run(name, text, description) ? GraphicsResult::Ok : GraphicsResult::InvalidData;
}

} // namespace vx::platform
