#pragma once
// Whether a GL context is current, so resources freed after the window closed (or in
// headless runs) skip their GL calls. Window mode sets it around the context's life.
namespace kr::gl {

bool ContextAlive();
void SetContextAlive(bool alive);

}  // namespace kr::gl
