// SPDX-License-Identifier: MIT
#pragma once

// Keeps Qt's notices about running without a desktop (no runtime folder, an
// offscreen platform that cannot pass size hints) off standard error; every
// other message goes where it went before.
void InstallQuietMessageHandler();
