#pragma once

#include "platform/Rect.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace vx::platform {

class GlProgramCache;

// The device's built-in program for text: quads in target pixels (x, y, u, v per vertex, rows
// from the top) sampling the coverage of an A8 glyph atlas, blended over the current render
// target in one colour. Every GL state it changes is put back afterwards, so text may be drawn
// in the middle of an effect pass. Made once per device, on the first text drawn, from the
// device's program cache when it has the program (cache may be null).
class GlTextProgram {
public:
    explicit GlTextProgram(GlProgramCache* cache);
    ~GlTextProgram();
    GlTextProgram(const GlTextProgram&) = delete;
    GlTextProgram& operator=(const GlTextProgram&) = delete;

    bool valid() const { return program_ != 0; }

    // The glyphs drawn at once: 24 KB of vertices.
    static constexpr size_t pieceGlyphs = 256;
    static constexpr size_t pieceFloats = pieceGlyphs * 6 * 4;

    struct Batch {
        GLuint atlas = 0;
        std::vector<float> vertices;  // six per glyph
    };
    // Draws the batches into the framebuffer of the given size (0: the window's own), scissored to
    // clip (already inside the target), in colour 0xAARRGGBB.
    bool draw(const std::vector<Batch>& batches, GLuint framebuffer, int width, int height, const Rect& clip,
              uint32_t color);

private:
    // The drawing itself, between taking the state it changes and putting it back.
    void drawBatches(const std::vector<Batch>& batches, GLuint framebuffer, int width, int height, const Rect& clip,
                     uint32_t color, bool toWindow);

    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint sampler_ = 0;
    GLint targetSize_ = -1;
    GLint toWindow_ = -1;
    GLint color_ = -1;
    GLint atlas_ = -1;
};

} // namespace vx::platform
