#pragma once

#include "graphics/Bone.h"
#include "graphics/Keyframe.h"
#include "graphics/KeyframeBone.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Quaternion.h"
#include "brask/math/Vector3.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "support/MathNear.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>
#include <numbers>
#include <string>

namespace vx::test {


// The object of class T a document holds; null when it does not read.
template <class T>
std::shared_ptr<T> readFrom(const std::string& document)
{
    auto reader = readerOf(document);
    std::shared_ptr<T> object;
    if (!reader || !PersistableFactory::instance()->readObject(*reader, object))
        return nullptr;
    return object;
}

struct RefusedText {
    const char* name;
    const char* text;
    const char* trace;
};

// Each text fails to read as a T and traces its reason.
template <class T>
void expectRefused(std::initializer_list<RefusedText> cases)
{
    for (const RefusedText& c : cases) {
        PlatformGuard guard;
        Trace::instance()->showMessageBox = false;
        EXPECT_EQ(readFrom<T>(c.text), nullptr) << c.name;
        EXPECT_NE(guard.debugOutput().text().find(c.trace), std::string::npos) << c.name << ": " << guard.debugOutput().text();
    }
}

inline Quaternion axisAngle(const Vector3& axis, float angle)
{
    Quaternion q;
    q.setAxisAngle(axis, angle);
    return q;
}

inline Matrix43 matrixOf(const Vector3& r0, const Vector3& r1, const Vector3& r2, const Vector3& t)
{
    Matrix43 m;
    m.setRow(0, r0);
    m.setRow(1, r1);
    m.setRow(2, r2);
    m.setTranslation(t);
    return m;
}

inline std::shared_ptr<Bone> makeBone(int id, const std::string& name, const Quaternion& rotation = {},
    const Vector3& translation = {}, const Vector3& scale = {1.0f, 1.0f, 1.0f})
{
    auto bone = std::make_shared<Bone>();
    bone->id = id;
    bone->name = name;
    bone->rotation = rotation;
    bone->translation = translation;
    bone->scale = scale;
    return bone;
}

inline KeyframeBone poseOf(const Vector3& translation, const Quaternion& rotation = {},
    const Vector3& scale = {1.0f, 1.0f, 1.0f})
{
    KeyframeBone b;
    b.rotation = rotation;
    b.translation = translation;
    b.scale = scale;
    return b;
}

// A chain root (id 0) -> spine (id 1) -> head (id 2) whose matrices are worked out by hand below.
// A positive turn about an axis, taken through the Euler angles, carries +X to (0, -1, 0) about
// +Z and +Y to (0, 0, -1) about +X at a quarter turn.
struct ThreeBoneChain {
    ThreeBoneChain()
    {
        root = makeBone(0, "root", axisAngle({0, 0, 1}, halfPi), {1, 0, 0}, {2, 2, 2});
        spine = makeBone(1, "spine", {}, {0, 3, 0});
        head = makeBone(2, "head", axisAngle({1, 0, 0}, halfPi), {0, 2, 0});
        root->children.push_back(spine);
        spine->children.push_back(head);
    }

    // Local transforms: scale, then rotation rows, then translation.
    static Matrix43 rootLocal() { return matrixOf({0, -2, 0}, {2, 0, 0}, {0, 0, 2}, {1, 0, 0}); }
    static Matrix43 spineLocal() { return matrixOf({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 3, 0}); }
    static Matrix43 headLocal() { return matrixOf({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 2, 0}); }
    // Rest-pose world matrices: local x parent's world.
    static Matrix43 rootWorld() { return rootLocal(); }
    static Matrix43 spineWorld() { return matrixOf({0, -2, 0}, {2, 0, 0}, {0, 0, 2}, {7, 0, 0}); }
    static Matrix43 headWorld() { return matrixOf({0, -2, 0}, {0, 0, -2}, {2, 0, 0}, {11, 0, 0}); }

    std::shared_ptr<Bone> root;
    std::shared_ptr<Bone> spine;
    std::shared_ptr<Bone> head;
};

} // namespace vx::test
