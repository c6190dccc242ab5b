/*
 * Closes a descriptor once: moving from an owner leaves it -1, which its destructor passes over.
 */
#include "engine/storage/file_descriptor.h"

#include <utility>

#include <unistd.h>

namespace engine {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor::~FileDescriptor() {
  if (*this) close(descriptor_);
}

}  // namespace engine
