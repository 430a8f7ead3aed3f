#pragma once
// SDL keeps some state for every thread that calls it (the text of its last
// error, among others) and frees it by itself only for threads it started.
// A thread of ours that loads pictures or sounds calls this just before it
// ends, so that nothing of it stays behind.
namespace kirrik {

void releaseThreadState();

}  // namespace kirrik
