// A test hook that makes the n-th database statement or the n-th file write fail, so a
// test can prove that a run interrupted at any step leaves nothing half done. Compiled in
// always and inert until a test arms it; production code never arms it. Not thread-safe:
// the runs it serves are single-threaded, and a test arms it from the same thread.
//
// What counts, in the order it happens:
//   database statement: each query opened or executed, each row lookup run, each script,
//     and the start and commit of each transaction (a rollback never fails here);
//   file write: each file created for writing, each line or text written, each close
//     (which writes what is buffered), and each new name given to a file (a hard link).
// The failure is the one a real fault gives: DatabaseError for a statement, FileError (or
// the failing call's errno) for a write; the operation itself does not happen.
#pragma once

namespace platform::sys::test_faults {

enum class Kind { kDatabaseStatement, kFileWrite };

// Arms the hook: counts of both kinds start again at 0, and the `n`-th operation (1-based)
// of `kind` from now on fails, once. `n` < 1 disarms.
void Arm(Kind kind, int n);
// Disarms; counts stay readable until the next Arm.
void Disarm();
// True when the armed failure has been raised since the last Arm.
bool Fired();
// Operations of `kind` seen since the last Arm (while armed).
int Count(Kind kind);

// Called by the platform before each operation of `kind`: counts it while the hook is
// armed and returns true when it is the one to fail (the hook is then spent).
bool ShouldFail(Kind kind);

// Arms the hook for its lifetime: a scope guard for tests.
class ArmedFault {
 public:
  ArmedFault(Kind kind, int n) { Arm(kind, n); }
  ~ArmedFault() { Disarm(); }
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;
};

}  // namespace platform::sys::test_faults
