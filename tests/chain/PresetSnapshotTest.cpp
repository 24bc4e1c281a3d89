#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetSnapshot.h"
#include "shapes/SG.h"
#include "support/HeapCalls.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A take gets its room in at most this many rounds: the entries and shapes
// first, then the segments of shapes it had no room for.
constexpr int kRoundsToFit = 3;

struct SnapshotFixture
{
    SnapshotFixture() { t.load_built_in(); }

    // Takes until the snapshot fits; the rounds it needed.
    int take_until_complete()
    {
        for (int round = 1; round <= kRoundsToFit; ++round)
        {
            snapshot.make_room();
            t.chain->copy_preset_into(snapshot, 0, true);
            if (snapshot.complete())
                return round;
        }
        return kRoundsToFit + 1;
    }

    juce::String written_by_snapshot() const
    {
        juce::XmlElement root("PRESET");
        snapshot.fill_XML(root);
        return root.toString();
    }

    juce::String written_by_chain()
    {
        juce::XmlElement root("PRESET");
        t.chain->fill_XML_VORN_PRESET(&root, 0, true);
        return root.toString();
    }

    SG& stored_with_shapes()
    {
        for (SG* sg : t.chain->structure)
            if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] != -1 && ! sg->shapes.empty())
                return *sg;
        ADD_FAILURE() << "no front-panel shape generator with shapes";
        return *t.chain->structure.front();
    }

    ChainUnderTest t;
    PresetSnapshot snapshot;
};
}   // namespace

// A host's save copies the chain while the audio thread may wait for it:
// into room made beforehand, the copy neither allocates nor frees.
TEST(PresetSnapshot, ATakeIntoItsRoomNeitherAllocatesNorFrees)
{
    if (! HeapCalls::available())
        GTEST_SKIP() << "needs a sanitizer's allocator hooks";
    SnapshotFixture f;
    ASSERT_LE(f.take_until_complete(), kRoundsToFit);
    f.snapshot.make_room();

    HeapCalls heap;
    heap.start();
    f.t.chain->copy_preset_into(f.snapshot, 0, true);
    f.t.chain->copy_unpassed_host_values(f.snapshot);
    heap.stop();

    EXPECT_TRUE(f.snapshot.complete());
    EXPECT_EQ(heap.allocations(), 0);
    EXPECT_EQ(heap.releases(), 0);
}

// An empty snapshot, and one that a shape outgrew since, say they are not
// complete; once they have room they write what the chain writes itself.
TEST(PresetSnapshot, ATakeThatOutgrowsItsRoomSaysSoAndThenWritesWhatTheChainWrites)
{
    SnapshotFixture f;
    f.t.chain->copy_preset_into(f.snapshot, 0, true);
    EXPECT_FALSE(f.snapshot.complete()) << "no room yet";
    ASSERT_LE(f.take_until_complete(), kRoundsToFit);
    EXPECT_EQ(f.written_by_snapshot(), f.written_by_chain());

    VORN_SHAPE_Store& shape = *f.stored_with_shapes().shapes.front();
    const VORN_SHAPE_SEGMENT_Store segment = shape.segments.front();
    for (int i = 0; i < 500; ++i)
        shape.push_segment(segment);
    f.t.chain->copy_preset_into(f.snapshot, 0, true);
    EXPECT_FALSE(f.snapshot.complete()) << "a shape grew past its room";
    ASSERT_LE(f.take_until_complete(), kRoundsToFit);
    EXPECT_EQ(f.written_by_snapshot(), f.written_by_chain());
}
