// The records of a dataset, packed. A record is one run of bytes: the number of values,
// the end of each value's bytes, the kind of each value, then the values' bytes (integers,
// floats and dates as 8 bytes, texts as their UTF-8 bytes, nulls as none). Records are
// written one after another into large blocks of the store, never changed, and read in
// place: a value becomes a Variant only when it is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/variant.h"

namespace platform::db::internal {

using sys::Variant;
using sys::VariantView;

// A record in a store; a view, valid while the store keeps its records. Default: no record.
class PackedRecord {
 public:
  PackedRecord() = default;

  bool Empty() const { return bytes_ == nullptr; }
  // Number of values. REQUIRES: !Empty() for this and every method below.
  int Count() const;
  // REQUIRES: 0 <= index < Count().
  Variant::Type Kind(int index) const;
  VariantView View(int index) const;
  Variant Value(int index) const { return Variant(View(index)); }
  // Every value, in order.
  std::vector<Variant> Values() const;

 private:
  friend class RecordStore;
  explicit PackedRecord(const unsigned char* bytes) : bytes_(bytes) {}
  const unsigned char* bytes_ = nullptr;
};

// One record being put together, value by value; reusable after Clear.
class RecordBuilder {
 public:
  void Clear();
  // Appends the value viewed (its text copied). Throws DatabaseError when the record's
  // bytes would pass 4 GiB.
  void Add(const VariantView& value);
  void Add(const Variant& value) { Add(value.View()); }
  int Count() const { return static_cast<int>(kinds_.size()); }

 private:
  friend class RecordStore;
  std::size_t PackedSize() const;

  std::vector<std::uint32_t> ends_;  // end of each value's bytes in data_
  std::vector<unsigned char> kinds_;
  std::string data_;
};

// Owns packed records. Not copyable: its records point into it.
class RecordStore {
 public:
  RecordStore() = default;
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // A copy of the record put together in `record`.
  PackedRecord Store(const RecordBuilder& record);
  // A record of `values`.
  PackedRecord Store(const std::vector<Variant>& values);
  // Forgets every record, invalidating them. The blocks of ordinary size stay for the
  // records stored next, so that a dataset opened again writes into memory it already has.
  void Clear();

 private:
  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
  };
  unsigned char* Allocate(std::size_t size);

  std::vector<Block> blocks_;      // blocks of ordinary size, filled in order
  std::size_t current_ = 0;        // the block being filled
  std::size_t used_ = 0;           // bytes used in it
  std::vector<Block> oversized_;   // one per record larger than an ordinary block
  RecordBuilder scratch_;          // for Store(values)
};

}  // namespace platform::db::internal
