#pragma once

// The snap grid's counts: 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64. A plain step
// moves along the ladder and wraps at both ends; a fine step (shift) moves by
// one inside 2..64 and still wraps at the ends.
namespace SnapGridLadder
{
int down(int count, bool fine);
int up(int count, bool fine);
}
