/*
 * Tests the command outbox. Posts that ask to merge overwrite a pending record with the same
 * command and keys, while all other posts append. Number-only posts carry keys of -1 and no
 * payload. Collecting moves records out in order, and release frees each record's text and its
 * payload according to its command. Records that are never collected are freed with the outbox.
 */
#include "engine/FFX_Element.h"
#include "engine/POST_COMMAND.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct Outbox : POST_COMMAND
{
    void post(int command, bool merge, float a, const char* text = nullptr)
    {
        // The four key fields are 0, value_b is twice value_a, and the three ints are 1, 2 and 3.
        // Text is copied with a 128-byte limit.
        ___POST(command, merge, 0, 0, 0, 0, a, a * 2.0f, 0.0f, 1, 2, 3, nullptr,
                text != nullptr ? COMMAND_POST_make_text(text, 128) : nullptr);
    }
};
}

TEST(CommandPost, MergedPostsUpdateTheWaitingRecordInPlace)
{
    Outbox box;
    box.post(507, true, 0.1f, "first");
    box.post(507, true, 0.4f, "second");
    // The second post finds the first still pending under the same command and keys, so the outbox
    // keeps one record.
    ASSERT_EQ(box.outbox->size(), 1u);
    const COMMAND_POST* record = (*box.outbox)[0];
    EXPECT_EQ(record->value_a, 0.4f);
    EXPECT_EQ(record->value_b, 0.8f);
    // Text is taken from the latest post.
    EXPECT_STREQ(record->text, "second");
}

TEST(CommandPost, MergeSkipsHandledRecordsAndOtherKeys)
{
    Outbox box;
    box.post(507, true, 0.1f);
    (*box.outbox)[0]->pending = false;
    box.post(507, true, 0.2f);
    EXPECT_EQ(box.outbox->size(), 2u) << "a handled record is never updated";

    // The second argument after the merge flag is 1 here, so the keys differ from the pending 0
    // record.
    box.___POST(507, true, 1, 0, 0, 0, 0.3f, 0, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(box.outbox->size(), 3u) << "another key is another record";
    box.post(507, false, 0.5f);
    EXPECT_EQ(box.outbox->size(), 4u) << "without merge a record is always appended";
}

TEST(CommandPost, MergeKeepsTheDataPointer)
{
    Outbox box;
    char* block = new char[16];
    // The first post carries the data block, and the merged post passes null data.
    box.___POST(509, false, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, block, nullptr);
    box.___POST(509, true, 1, 2, 3, 4, 0.5f, 0, 0, 7, 0, 0, nullptr, nullptr);
    ASSERT_EQ(box.outbox->size(), 1u);
    // A null data pointer in the merged post does not replace the block already held.
    EXPECT_EQ((*box.outbox)[0]->data, block);
    EXPECT_EQ((*box.outbox)[0]->int_a, 7);
}

TEST(CommandPost, NumberOnlyPostHasNoKeysNoPayload)
{
    Outbox box;
    box.___POST_g(1009);
    box.___POST_g(1009);
    ASSERT_EQ(box.outbox->size(), 2u) << "always appended";
    const COMMAND_POST* record = (*box.outbox)[0];
    EXPECT_EQ(record->command, 1009);
    EXPECT_TRUE(record->pending);
    // The keys are all -1, so this record never matches a keyed post.
    EXPECT_EQ(record->rk, -1);
    EXPECT_EQ(record->lv, -1);
    EXPECT_EQ(record->fx, -1);
    EXPECT_EQ(record->sg, -1);
    EXPECT_EQ(record->text, nullptr);
    EXPECT_EQ(record->data, nullptr);
    EXPECT_EQ(record->extra, nullptr);
}

TEST(CommandPost, FillAllPostsMovesExchangedRecordsInOrder)
{
    Outbox box;
    box.post(507, false, 0.0f);
    box.post(1021, false, 0.0f);
    box.post(5000, false, 0.0f, "never exchanged");
    box.post(511, false, 0.0f);
    std::vector<COMMAND_POST*> collected;
    // The outbox ends empty, yet only the three exchanged commands come out, in posting order.
    box.fill_all_posts(&collected);
    EXPECT_TRUE(box.outbox->empty());
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_EQ(collected[0]->command, 507);
    EXPECT_EQ(collected[1]->command, 1021);
    EXPECT_EQ(collected[2]->command, 511);
    // The caller owns the collected records and releases each one.
    for (COMMAND_POST* record : collected)
        COMMAND_POST_release(record);
}

TEST(CommandPost, ReleaseFreesTextBlocksAndKnobExtra)
{
    // Leaks or double frees show up under AddressSanitizer.
    auto* knob = new COMMAND_POST();
    knob->command = 511;
    // Command 511 holds a shape store as data and a trace as extra, so release must free both, and
    // the text too.
    knob->data = new VORN_SHAPE_Store();
    knob->extra = new FFX_Trace();
    knob->text = COMMAND_POST_make_text("label", 128);
    COMMAND_POST_release(knob);

    auto* morph = new COMMAND_POST();
    morph->command = 527;
    morph->data = new VORN_SHAPE_Store();
    COMMAND_POST_release(morph);

    auto* editor = new COMMAND_POST();
    editor->command = 537;
    // Command 537's data is an editor update, which release frees as that type.
    editor->data = new SG_EDITOR_SGC_FOR_GUI_UPDATE();
    COMMAND_POST_release(editor);

    auto* block = new COMMAND_POST();
    block->command = 1031;
    // Command 1031's data is a plain byte array.
    block->data = new char[64];
    COMMAND_POST_release(block);

    // Releasing null does nothing.
    COMMAND_POST_release(nullptr);
}

TEST(CommandPost, TextIsCutAtACharacterBoundary)
{
    // The limit includes the terminator. Three bytes plus 'ab' plus the terminator need 6, so at 5
    // the whole three-byte character is dropped rather than split.
    char* text = COMMAND_POST_make_text("ab\xE2\x82\xAC", 5);   // "ab€" needs 6 bytes
    EXPECT_STREQ(text, "ab");
    // The caller owns the returned array and frees it with delete[].
    delete[] text;
    text = COMMAND_POST_make_text("ab\xE2\x82\xAC", 6);
    EXPECT_STREQ(text, "ab\xE2\x82\xAC");
    delete[] text;
}

TEST(CommandPost, OwnerReleasesUncollectedRecords)
{
    auto* box = new Outbox();
    box->post(507, false, 0.1f, "kept until the owner goes");
    // Destroying the outbox releases the record that was never collected.
    delete box;   // AddressSanitizer reports a leak if the record stays
}
