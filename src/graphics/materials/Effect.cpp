/*
 * Holds the device side of a material: load fills the effect, the technique and the handle table,
 * and setObjectParams writes the per-draw values through those handles. The handles belong to the
 * effect they were looked up on, so load and onDeviceReleased clear them when the effect changes.
 * Device loss and reset are passed on to the effect, which is kept; a release drops it, and
 * isLoaded is false until the next load.
 */
#include "graphics/materials/Effect.h"

#include "graphics/materials/EffectFile.h"

namespace vx {

using platform::GraphicsResult;

// The order must match the Standard enum: load stores the handle of name i at index i, and
// setObjectParams picks it by enumerator.
const std::array<const char*, Effect::StandardCount> Effect::standardNames = {
    "WorldMat", "ViewProjMat", "WorldViewProjMat", "InvTransposeWorld", "TexMat", "Eye", "Light", "Alpha", "Time"};

namespace {

// The transpose of the inverse of the world matrix's 3x3 part, as a 4x4 without translation: the
// cofactors over the determinant. A singular matrix gives the identity (its normals mean nothing).
platform::Float4x4 inverseTranspose(const Matrix43& w)
{
    const auto& m = w.m;
    // Row by row, the cross product of the other two rows of m, which gives the cofactors with
    // their signs already in place.
    const float c[3][3] = {
        {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2], m[1][0] * m[2][1] - m[1][1] * m[2][0]},
        {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1]},
        {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2], m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
    // Expansion along the first row. For a scale of (2, 1, 1) the determinant is 2 and c[0][0] is
    // 1, so out gets 0.5 at (0, 0) and 1 on the rest of the diagonal.
    const float det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
    platform::Float4x4 out = platform::Float4x4::identity();
    if (det == 0.0f)
        return out;
    const float scale = 1.0f / det;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            out.at(r, col) = c[r][col] * scale;
    return out;
}

} // namespace

platform::Float4x4 toFloat4x4(const Matrix44& m)
{
    platform::Float4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = m.m[r][c];
    return out;
}

bool Effect::beginPass(int pass)
{
    // A negative pass is refused before the cast, which would turn -1 into 4294967295.
    return d3dEffect_ && pass >= 0 && d3dEffect_->beginPass(static_cast<uint32_t>(pass)) == GraphicsResult::Ok;
}

void Effect::endPass()
{
    if (d3dEffect_)
        d3dEffect_->endPass();
}

// The defaults answer false and leave out untouched, so a caller may read it only after true.
bool Effect::playerVariant(int, Effect*&) { return false; }
bool Effect::dimVariant(bool, Effect*&) { return false; }
bool Effect::tintVariant(bool, Effect*&) { return false; }
bool Effect::textureName(int, std::string&) const { return false; }

bool Effect::load()
{
    // Cleared first, so that a failed load leaves no handles of the previous effect behind.
    handles_.fill({});
    if (!loadEffectFile(effectName(), d3dEffect_, technique_))
        return false;
    for (int i = 0; i < StandardCount; ++i)
        handles_[i] = d3dEffect_->parameterByName(standardNames[i]);
    return true;
}

void Effect::setObjectParams(const Matrix43& textureMatrix, const RenderContext& frame, const Matrix43& world,
                             float alpha)
{
    if (!d3dEffect_)
        return;
    platform::DeviceEffect& fx = *d3dEffect_;
    const Matrix44 world4 = world.toMatrix4x4();
    // A missing parameter has a null handle, which the effect refuses; nothing is checked.
    fx.setMatrix(handles_[WorldMat], toFloat4x4(world4));
    fx.setMatrix(handles_[ViewProjMat], toFloat4x4(frame.viewProjection));
    fx.setMatrix(handles_[WorldViewProjMat], toFloat4x4(Matrix44::multiply(world4, frame.viewProjection)));
    // Normals need the inverse transpose to stay perpendicular to their surface under an uneven
    // scale.
    fx.setMatrix(handles_[InvTransposeWorld], inverseTranspose(world));
    fx.setMatrix(handles_[TexMat], toFloat4x4(textureMatrix.toMatrix4x4()));
    fx.setVector(handles_[Eye], {frame.eye.x, frame.eye.y, frame.eye.z, 0.0f});
    fx.setVector(handles_[Light], {frame.light.x, frame.light.y, frame.light.z, 0.0f});
    fx.setFloat(handles_[Alpha], alpha);
    if (drawsWithTime())
        fx.setFloat(handles_[Time], frame.time);
    // The values are set inside a pass, so they must be committed to reach the draw call that
    // follows.
    fx.commitChanges();
}

void Effect::onDeviceLost()
{
    if (d3dEffect_)
        d3dEffect_->onLostDevice();
}

void Effect::onDeviceReleased()
{
    d3dEffect_.reset();
    handles_.fill({});
    technique_ = {};
    paramsDirty = true;
    // Lets a failure of the next load be traced once more.
    loadFailureTraced = false;
}

void Effect::onDeviceReset()
{
    if (d3dEffect_)
        d3dEffect_->onResetDevice();
}

} // namespace vx
