#pragma once

/// Whether the picture may have changed since it was last gathered. A frame in which nothing was noted draws what the
/// last one drew, so the window leaves the picture as it is without walking the screen.
///
/// The engine notes every frame in which code that can change the scene runs: input, replies, screen loads, new and
/// destroyed objects, tweens, resumed coroutines, and the updates of components that do not report their own changes.
namespace Tandrel::Changes {

void Note();
/// Tells whether anything was noted since the last call, and starts afresh. The first call of a run answers true.
bool Take();

}  // namespace Tandrel::Changes
