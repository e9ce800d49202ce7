#pragma once

namespace zelba {

// For the tests alone: while held back, the helper threads of every AtomicFolderWriter
// remove none of the old files that writes displaced (each stays in its staging folder,
// its removal pending), so that a test can end a writer or the program with removals
// pending. A writer's Finish and destructor wait until they are let go.
void HoldBackDisplacedFileRemovals(bool heldBack);

}  // namespace zelba
