// The bound of a wait for what the X server shows or the editor does in
// reply to input: a frame on llvmpipe, a window mapped, a gesture recorded,
// a preset file written. Alone a test sees it within milliseconds; with every
// core busy beside it, within seconds. A wait returns as soon as its event
// comes, so a generous bound costs nothing while all is well.
#pragma once

constexpr int kScreenWaitMs = 30000;
