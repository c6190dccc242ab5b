/*
 * Hands out the slots behind every `Ref`. A live tracked object holds one slot, and raising the
 * slot's generation makes all older handles to it read as null.
 */
#include "engine/core/ref.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct HandleTable {
  std::vector<detail::Slot> slots{1};
  std::vector<uint32_t> free;
};

HandleTable& Table() {
  // Never destroyed: objects with static storage may be revoked after every other static is gone.
  static auto* table = new HandleTable;
  return *table;
}

}  // namespace

void detail::ThrowNullRef() { throw std::logic_error("followed a reference to nothing"); }

void Tracked::Revoke() {
  if (!alive()) return;
  HandleTable& table = Table();
  table.slots[handle_.index] = {nullptr, handle_.generation + 1};
  table.free.push_back(handle_.index);
  handle_ = {};
}

void Tracked::Renew() {
  Revoke();
  HandleTable& table = Table();
  if (table.free.empty()) {
    table.slots.emplace_back();
    // Leaves room for every slot to be free at once, so the push in `Revoke`, which destructors
    // call, never allocates.
    table.free.reserve(table.slots.capacity());
    table.free.push_back(static_cast<uint32_t>(table.slots.size() - 1));
    // Growing may move the slots, and `Resolve` reads them through this pointer.
    detail::slots = table.slots.data();
  }
  const uint32_t index = table.free.back();
  table.free.pop_back();
  table.slots[index].target = this;
  handle_ = {index, table.slots[index].generation};
}

}  // namespace engine
