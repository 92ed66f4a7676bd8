// The text of a statement kept as lines, edited the way the library builds its statements:
// add, insert and delete whole lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class SqlLines {
 public:
  SqlLines() = default;
  SqlLines(const SqlLines&) = delete;
  SqlLines& operator=(const SqlLines&) = delete;

  void Add(std::string_view line);
  // Inserts before line `index` (Count() appends). Throws platform::Error
  // "List index out of bounds (n)" outside 0..Count().
  void Insert(int index, std::string_view line);
  // Throws platform::Error outside 0..Count()-1.
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(lines_.size()); }
  // Throws platform::Error outside 0..Count()-1.
  const std::string& operator[](int index) const;
  // Every line followed by "\n".
  std::string Text() const;
  // Replaces the lines by those of `text`, split at "\n" (a "\r" before it is dropped).
  void SetText(std::string_view text);

  // Called after every change; the owner (a query) closes itself and re-reads its
  // parameters.
  void SetOnChange(std::function<void()> on_change) { on_change_ = std::move(on_change); }

 private:
  void Changed() {
    if (on_change_) on_change_();
  }
  void CheckIndex(int index, int limit) const;

  std::vector<std::string> lines_;
  std::function<void()> on_change_;
};

}  // namespace platform::db
