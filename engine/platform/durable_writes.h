#pragma once
// PersistDataDirectory(): called after each durable write to the data directory (a
// committed preference, a saved or deleted text file). On the browser page the directory
// lives in memory and is kept in the browser's IndexedDB: this hands the change on to the
// page, which copies it there. On the desktop the files themselves are durable, so it does
// nothing.
namespace kr {

#ifdef __EMSCRIPTEN__
void PersistDataDirectory();
#else
inline void PersistDataDirectory() {}
#endif

}  // namespace kr
