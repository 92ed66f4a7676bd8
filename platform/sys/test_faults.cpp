// The fault hook's one piece of state, armed only by tests.
#include "platform/sys/test_faults.h"

namespace platform::sys::test_faults {
namespace {

struct TestFaultHook {
  bool armed = false;
  bool fired = false;
  Kind kind = Kind::kDatabaseStatement;
  int n = 0;
  int counts[2] = {0, 0};
};

// The test hook itself: the only mutable state of this unit, touched by tests alone.
TestFaultHook g_test_fault_hook;

int Index(Kind kind) { return kind == Kind::kDatabaseStatement ? 0 : 1; }

}  // namespace

void Arm(Kind kind, int n) {
  g_test_fault_hook = TestFaultHook{};
  if (n < 1) return;
  g_test_fault_hook.armed = true;
  g_test_fault_hook.kind = kind;
  g_test_fault_hook.n = n;
}

void Disarm() { g_test_fault_hook.armed = false; }

bool Fired() { return g_test_fault_hook.fired; }

int Count(Kind kind) { return g_test_fault_hook.counts[Index(kind)]; }

bool ShouldFail(Kind kind) {
  TestFaultHook& hook = g_test_fault_hook;
  if (!hook.armed) return false;
  const int count = ++hook.counts[Index(kind)];
  if (kind != hook.kind || count != hook.n) return false;
  hook.armed = false;
  hook.fired = true;
  return true;
}

}  // namespace platform::sys::test_faults
