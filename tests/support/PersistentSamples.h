/*
 * Gives persistence tests objects to write, read back and compare. Classes with a bindFields list
 * their keys there, and the binder works from that list; derived ones add their parent's keys
 * through base. Hand and Region also write a key themselves and take it back in restoreKey. Public
 * counters, switches and recorded values let a test see which hooks ran and make some of them
 * refuse.
 */
#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/WriterScope.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// Small persistent classes that exercise every binder family; registered in PersistentSamples.cpp.
namespace vx::test {

// A small bound object that the other samples nest, point to, derive from and use as a map key.
class Child : public Persistable {
    VX_PERSISTABLE(Child)
    template <BinderOf<Child> Binder>
    static void bindFields(Binder& b) { b.bind("rate", &Child::rate).bind("enabled", &Child::enabled); }
    bool preWrite() override
    {
        ++preWrites;
        return true;
    }
    bool postWrite() override
    {
        ++postWrites;
        return true;
    }
    // Orders by rate alone, which makes Child usable as the key of Sample::byChild: two children
    // with rate 3 are the same key even if enabled differs.
    bool operator<(const Child& other) const { return rate < other.rate; }

    int32_t rate = 1;
    bool enabled = false;
    // Neither counter is bound, so they stay out of the document; copying a Child copies them
    // along.
    int preWrites = 0;
    int postWrites = 0;
};

// A Child kind with a key of its own.
class Elite : public Child {
    // Binds its own rank first, then takes in Child's rate and enabled through base<Child>().
    VX_PERSISTABLE(Elite)
    template <BinderOf<Elite> Binder>
    static void bindFields(Binder& b) { b.bind("rank", &Elite::rank).template base<Child>(); }
    int32_t rank = 0;
};

class Base : public Persistable {
    VX_PERSISTABLE(Base)
    template <BinderOf<Base> Binder>
    static void bindFields(Binder& b) { b.bind("title", &Base::title); }
    std::string title = "base";
};

enum class Colour { Neutral, Red, Blue };
// The pair bindEnum gets for Sample::colour: one turns the value into text, the other turns that
// text back, so their names must match.
std::string colourName(Colour c);
Colour colourFromName(const std::string& name);

// Holds a field for each kind of value the binders are tried on, from plain numbers to maps of
// vectors of pointers.
class Sample : public Base {
    VX_PERSISTABLE(Sample)
    template <BinderOf<Sample> Binder>
    static void bindFields(Binder& b)
    {
        // A field added to the class takes part in reading and writing only once it has a line
        // here. The chain ends by adding Base's title.
        b.bind("flag", &Sample::flag)
            .bind("count", &Sample::count)
            .bind("big", &Sample::big)
            .bind("small", &Sample::small)
            .bind("scale", &Sample::scale)
            .bind("name", &Sample::name)
            .bind("v2", &Sample::v2)
            .bind("v2i", &Sample::v2i)
            .bind("v3", &Sample::v3)
            .bind("v3i", &Sample::v3i)
            .bind("v4", &Sample::v4)
            .bind("embedded", &Sample::embedded)
            .bind("child", &Sample::child, overrideKey)
            .bind("children", &Sample::children)
            .bind("childList", &Sample::childList)
            .bind("numbers", &Sample::numbers)
            .bind("childValues", &Sample::childValues)
            .bind("table", &Sample::table)
            .bind("positions", &Sample::positions)
            .bind("named", &Sample::named)
            .bind("groups", &Sample::groups)
            .bind("byChild", &Sample::byChild)
            .bindEnum("colour", &Sample::colour, colourName, colourFromName, overrideKey)
            .template base<Base>();
    }

    bool flag = false;
    int32_t count = 0;
    uint32_t big = 0;
    uint16_t small = 0;
    float scale = 1;
    std::string name;
    Vector2 v2;
    Vector2i v2i;
    Vector3 v3;
    Vector3i v3i;
    Vector4 v4;
    // Held by value, so it is there from the start, while child below is null until something sets
    // it.
    Child embedded;
    std::shared_ptr<Child> child;
    std::vector<std::shared_ptr<Child>> children;
    std::list<std::shared_ptr<Child>> childList;
    std::vector<int32_t> numbers;
    std::vector<Child> childValues;
    std::map<std::string, int32_t> table;
    std::map<int32_t, Vector2i> positions;
    std::map<std::string, std::shared_ptr<Child>> named;
    // Two levels of container: each number leads to a vector of shared children.
    std::map<int32_t, std::vector<std::shared_ptr<Child>>> groups;
    // Keyed through Child::operator<, so inserting a second child with a rate already present adds
    // no entry.
    std::map<Child, std::string> byChild;
    Colour colour = Colour::Neutral;
};

// Answers its base's binder, so it is written as a Base.
class Disguised : public Base {
public:
    // Keeps its own class name although the binder below is Base's, so the two do not agree.
    const char* getClassName() const override { return "Disguised"; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<Disguised>(*this); }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<Base>::instance(); }
    // Base's binder does not know this field, so it is not written; clone still copies it.
    int32_t hidden = 5;
};

// Reads and writes its keys by hand; hooks count and can refuse.
class Hand : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Hand)
    bool write(ScopedWriter& writer, bool, bool omitLabel) override
    {
        // Declared before the key is written so that the scope is open around it until the
        // function returns.
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("value");
        writer.writeInt(value, true);
        return true;
    }
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override
    {
        // An unknown key is reported through the flag with a true result; false is left for a
        // known key whose value cannot be read.
        unknownKey = key != "value";
        if (unknownKey)
            return true;
        bool end = false;
        // Reaching the end where the number should stand counts as a failure too.
        return reader.readInt(value, end, true) && !end;
    }
    bool preRestore() override { return acceptRestore; }
    bool onRestored() override
    {
        // Counted before answering, so a restore refused by valid = false is counted as well.
        ++restoredCalls;
        return valid;
    }

    int32_t value = 0;
    bool acceptRestore = true;
    bool valid = true;
    int restoredCalls = 0;
};

// A bound Child whose hook records each call and the rate it saw then.
class Hooked : public Child {
    VX_PERSISTABLE(Hooked)
    template <BinderOf<Hooked> Binder>
    static void bindFields(Binder& b) { b.template base<Child>(); }
    bool onRestored() override
    {
        // Shows whether the fields were filled when the hook ran: with rate 5 in the text, a
        // recorded 1 would be Child's default, seen too early.
        ratesAtHook.push_back(rate);
        return true;
    }
    std::vector<int32_t> ratesAtHook;
};

// Keeps the base restoreKey: every key is an error.
class Plain : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Plain)
};

// Two text forms, as the small map classes have: its own hand-written form when written or read by
// itself, the bound form inside bound classes and ".bp2" documents.
class Region : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Region)
    BinderBase* getObjectBinder() const override { return &ObjectBinder<Region>::instance(); }
    // The bound form carries the whole vector under "cells", unlike the hand-written one, which
    // uses "first".
    template <BinderOf<Region> Binder>
    static void bindFields(Binder& b) { b.bind("cells", &Region::cells); }
    bool write(ScopedWriter& writer, bool, bool omitLabel) override
    {
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("first");
        // Writes just the first cell, with -1 for an empty list: {4, 7} gives 4, which restoreKey
        // turns into {4}.
        writer.writeInt(cells.empty() ? -1 : cells.front(), true);
        return true;
    }
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override
    {
        unknownKey = key != "first";
        if (unknownKey)
            return true;
        int32_t first = 0;
        bool end = false;
        if (!reader.readInt(first, end, true) || end)
            return false;
        // Replaces the old list only after a good read, so a failed one leaves cells as it was.
        cells = {first};
        return true;
    }
    std::vector<int32_t> cells;
};

// Puts a Region inside a bound class, the case where its bound form is used rather than its
// hand-written one.
class Holder : public Persistable {
    VX_PERSISTABLE(Holder)
    template <BinderOf<Holder> Binder>
    static void bindFields(Binder& b) { b.bind("region", &Holder::region); }
    Region region;
};

} // namespace vx::test
