// Packed records: writing them into blocks and reading their values in place.
#include "platform/db/internal/record_store.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/sys/errors.h"

namespace platform::db::internal {
namespace {

// Blocks grow with the store, from a few records' worth up to this size; a record larger
// than the largest block gets a block of its own.
constexpr std::size_t kSmallestBlock = 4 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;

// Layout of a record: its count, then `count` ends, `count` kinds and the data.
constexpr std::size_t kCountBytes = sizeof(std::uint32_t);
constexpr std::size_t kEndBytes = sizeof(std::uint32_t);

template <typename T>
T ReadAs(const unsigned char* at) {
  // Values follow each other without padding, so `at` may not be aligned for T; copying the bytes
  // avoids a misaligned read.
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::size_t ReadU32(const unsigned char* at) { return ReadAs<std::uint32_t>(at); }

template <typename T>
void AppendBytesOf(std::string& data, T value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  data.append(bytes, sizeof value);
}

}  // namespace

// ---- reading -------------------------------------------------------------------------

int PackedRecord::Count() const { return static_cast<int>(ReadU32(bytes_)); }

// The kinds are one byte each, right after the ends: in a record of 3 values, the kind of value 1
// is at byte 4 + 3 * 4 + 1 = 17. `index` is not checked against the count.
Variant::Type PackedRecord::Kind(int index) const {
  const std::size_t count = ReadU32(bytes_);
  return static_cast<Variant::Type>(bytes_[kCountBytes + count * kEndBytes + static_cast<std::size_t>(index)]);
}

VariantView PackedRecord::View(int index) const {
  const auto i = static_cast<std::size_t>(index);
  const std::size_t count = ReadU32(bytes_);
  const unsigned char* ends = bytes_ + kCountBytes;
  const unsigned char* data = ends + count * kEndBytes + count;
  // Ends are offsets from the start of the data, and a value begins where the one before it ends.
  // For (7, "ab", null) the ends are 8, 10, 10, so the text is bytes 8 to 10.
  const std::size_t begin = i == 0 ? 0 : ReadU32(ends + (i - 1) * kEndBytes);
  const unsigned char* value = data + begin;
  switch (static_cast<Variant::Type>(ends[count * kEndBytes + i])) {
    case Variant::Type::kNull: break;
    case Variant::Type::kInteger: return ReadAs<std::int64_t>(value);
    case Variant::Type::kFloat: return ReadAs<double>(value);
    case Variant::Type::kDate: return sys::DateTime(ReadAs<double>(value));
    case Variant::Type::kText:
      // The view points into the record's own bytes, so it must not outlive them; the other kinds
      // are returned as copies.
      return std::string_view(reinterpret_cast<const char*>(value), ReadU32(ends + i * kEndBytes) - begin);
  }
  return {};
}

std::vector<Variant> PackedRecord::Values() const {
  std::vector<Variant> values;
  const int count = Count();
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(Value(i));
  return values;
}

// ---- putting a record together -------------------------------------------------------

void RecordBuilder::Clear() {
  ends_.clear();
  kinds_.clear();
  data_.clear();
}

// The index of the view's alternative is stored as the kind, so the alternatives of VariantView
// must stay in the order of Variant::Type.
void RecordBuilder::Add(const VariantView& value) {
  switch (static_cast<Variant::Type>(value.index())) {
    case Variant::Type::kNull: break;
    case Variant::Type::kInteger: AppendBytesOf(data_, std::get<std::int64_t>(value)); break;
    case Variant::Type::kFloat: AppendBytesOf(data_, std::get<double>(value)); break;
    case Variant::Type::kDate: AppendBytesOf(data_, std::get<sys::DateTime>(value).days); break;
    case Variant::Type::kText: data_ += std::get<std::string_view>(value); break;
  }
  if (data_.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw DatabaseError("A record of more than 4 GiB cannot be held");
  }
  // A null adds no data and repeats the previous end, but still takes an end and a kind, which
  // keeps both arrays indexed by column.
  ends_.push_back(static_cast<std::uint32_t>(data_.size()));
  kinds_.push_back(static_cast<unsigned char>(value.index()));
}

std::size_t RecordBuilder::PackedSize() const {
  return kCountBytes + ends_.size() * kEndBytes + kinds_.size() + data_.size();
}

// ---- the store -----------------------------------------------------------------------

PackedRecord RecordStore::Store(const RecordBuilder& record) {
  unsigned char* out = Allocate(record.PackedSize());
  const auto count = static_cast<std::uint32_t>(record.kinds_.size());
  unsigned char* at = out;
  std::memcpy(at, &count, kCountBytes);
  at += kCountBytes;
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (count > 0) {
    std::memcpy(at, record.ends_.data(), count * kEndBytes);
    at += count * kEndBytes;
    std::memcpy(at, record.kinds_.data(), count);
    at += count;
  }
  if (!record.data_.empty()) std::memcpy(at, record.data_.data(), record.data_.size());
  return PackedRecord(out);
}

PackedRecord RecordStore::Store(const std::vector<Variant>& values) {
  scratch_.Clear();
  for (const Variant& value : values) scratch_.Add(value);
  return Store(scratch_);
}

// The regular blocks stay allocated and are filled again from the first one, so records stored
// earlier must no longer be read; oversized blocks are released.
void RecordStore::Clear() {
  oversized_.clear();
  current_ = 0;
  used_ = 0;
}

unsigned char* RecordStore::Allocate(std::size_t size) {
  if (size > kLargestBlock) {
    oversized_.push_back(Block{std::make_unique_for_overwrite<unsigned char[]>(size), size});
    return oversized_.back().bytes.get();
  }
  // Moving on to the next block resets `used_`, and the space left at the end of the block just
  // passed stays unused until Clear.
  for (; current_ < blocks_.size(); ++current_, used_ = 0) {
    Block& block = blocks_[current_];
    if (block.size - used_ >= size) {
      unsigned char* at = block.bytes.get() + used_;
      used_ += size;
      return at;
    }
  }
  std::size_t capacity = 0;
  for (const Block& block : blocks_) capacity += block.size;
  // A new block matches the capacity so far, which doubles the total: 4 KiB, 4, 8, 16 and so on up
  // to 1 MiB. A record larger than that step sets the block's size itself: 10000 bytes in an empty
  // store get a block of 10000.
  const std::size_t block_size = std::max(size, std::clamp(capacity, kSmallestBlock, kLargestBlock));
  blocks_.push_back(Block{std::make_unique_for_overwrite<unsigned char[]>(block_size), block_size});
  current_ = blocks_.size() - 1;
  used_ = size;
  return blocks_.back().bytes.get();
}

}  // namespace platform::db::internal
