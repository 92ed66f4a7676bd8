// Packed records: every kind of value comes back as it went in, records stay whole as the
// store's blocks fill, and a cleared store writes its next records over its old blocks.
#include "platform/db/internal/record_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/sys/datetime.h"

namespace platform::db::internal {
namespace {

using sys::DateTime;

// Values of every kind, with the edges of each: null beside the empty text, the extreme
// integers, a date with a time, texts with accents, a zero byte and a length past a block.
std::vector<Variant> EveryKindOfValue() {
  return {
      Variant(),
      Variant(std::string()),
      Variant(std::int64_t{0}),
      Variant(std::numeric_limits<std::int64_t>::min()),
      Variant(std::numeric_limits<std::int64_t>::max()),
      Variant(-1234.5678),
      Variant(sys::EncodeDateTime({2024, 2, 29}, {23, 59, 58, 0})),
      Variant(DateTime(-700000.25)),
      Variant("Ação & Cia"),
      Variant(std::string("a\0b", 3)),
      Variant(std::string(3 * 1024 * 1024, 'x')),
      Variant(),
  };
}

// A record of `width` values that tells itself apart by `n`: numbers, nulls, and texts of
// `text_length` characters and some more, as many as n varies.
std::vector<Variant> NumberedRecord(int n, int width, std::size_t text_length) {
  std::vector<Variant> values;
  for (int i = 0; i < width; ++i) {
    switch (i % 3) {
      case 0: values.emplace_back(std::int64_t{n} * 1000 + i); break;
      case 1: values.emplace_back(std::string(text_length + static_cast<std::size_t>(n % 40), static_cast<char>('a' + i % 26))); break;
      default: values.emplace_back(); break;
    }
  }
  return values;
}

TEST(RecordStore, EveryKindOfValueComesBackAsStored) {
  RecordStore store;
  const std::vector<Variant> values = EveryKindOfValue();
  const PackedRecord record = store.Store(values);
  ASSERT_EQ(record.Count(), static_cast<int>(values.size()));
  for (int i = 0; i < record.Count(); ++i) {
    const Variant& expected = values[static_cast<std::size_t>(i)];
    EXPECT_EQ(record.Kind(i), expected.type()) << "value " << i;
    EXPECT_EQ(record.Value(i), expected) << "value " << i;
  }
  EXPECT_EQ(record.Values(), values);

  const PackedRecord empty = store.Store(std::vector<Variant>{});
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(record.Values(), values) << "a later record leaves an earlier one whole";
}

TEST(RecordStore, RecordsStayWholeAcrossBlocksAndAfterClearTheBlocksAreWrittenAgain) {
  struct Case {
    const char* name;
    int records;
    int width;
    std::size_t text_length;
  };
  const Case cases[] = {
      {"many small records", 20000, 3, 0},
      {"wide records", 3000, 122, 10},
      {"records larger than a block", 3, 3, 1500 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore store;
    for (int round = 0; round < 2; ++round) {
      // The second round numbers its records apart from the first, so that a record of the
      // first round read through a reused block would show.
      const int first = round * c.records;
      std::vector<PackedRecord> records;
      for (int n = first; n < first + c.records; ++n) records.push_back(store.Store(NumberedRecord(n, c.width, c.text_length)));
      // Between the rounds' records, one larger than any block.
      if (round == 0) store.Store(std::vector<Variant>{Variant(std::string(2 * 1024 * 1024, 'y'))});
      for (int n = first; n < first + c.records; ++n) {
        ASSERT_EQ(records[static_cast<std::size_t>(n - first)].Values(), NumberedRecord(n, c.width, c.text_length)) << "record " << n;
      }
      store.Clear();
    }
  }
}

TEST(RecordStore, BuilderIsReusedAfterClear) {
  RecordStore store;
  RecordBuilder builder;
  builder.Add(Variant("first"));
  builder.Add(Variant(std::int64_t{1}));
  const PackedRecord first = store.Store(builder);
  builder.Clear();
  builder.Add(sys::VariantView(std::string_view("second")));
  const PackedRecord second = store.Store(builder);
  EXPECT_EQ(first.Values(), (std::vector<Variant>{Variant("first"), Variant(std::int64_t{1})}));
  EXPECT_EQ(second.Values(), std::vector<Variant>{Variant("second")});
}

}  // namespace
}  // namespace platform::db::internal
