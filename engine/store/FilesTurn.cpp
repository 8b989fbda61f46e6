/*
 * Ties the lock file's files turn to an object's lifetime: construction waits for it, destruction
 * releases it.
 */
#include "engine/store/FilesTurn.h"

#include <string>

#include "engine/store/DatabaseLock.h"

namespace Engine::SaveFolder {

FilesTurn::FilesTurn(const std::filesystem::path& dir, int timeoutMs)
    : lock(std::make_unique<StoreDetail::DatabaseLock>()) {
    std::string reason;
    // Without a lock file, taken stays true and held false, so Taken() still reports success.
    if (!lock->Open(dir, reason)) return;
    held = taken = lock->EnterFilesTurn(timeoutMs);
}

FilesTurn::~FilesTurn() {
    if (held) lock->LeaveFilesTurn();
}

}  // namespace Engine::SaveFolder
