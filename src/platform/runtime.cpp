/*
 * One global pointer names the current runtime; a RuntimeScope saves it and puts it back on
 * destruction, so scopes nest.
 */
#include "platform/runtime.h"

namespace tb {
namespace {
Runtime g_default;
Runtime* g_current = &g_default;
}  // namespace

Runtime& runtime() { return *g_current; }
void set_runtime(Runtime* rt) { g_current = rt ? rt : &g_default; }

RuntimeScope::RuntimeScope(Runtime& rt) : prev_(g_current) { g_current = &rt; }
RuntimeScope::~RuntimeScope() { g_current = prev_; }

}  // namespace tb
