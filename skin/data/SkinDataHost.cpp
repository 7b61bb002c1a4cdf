/*
 * Keeps the one registered host in a file-level pointer, null until SetSkinDataHost.
 */
#include "skin/data/SkinDataHost.h"

namespace {
TSkinDataHost* g_host = nullptr;
}

TSkinDataHost* SkinDataHost() { return g_host; }
void SetSkinDataHost(TSkinDataHost* host) { g_host = host; }
