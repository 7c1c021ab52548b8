#pragma once

// The entries of the settings record that the output cycle, the macros and the timed switches
// read are named with the others in the settings registry.
#include "storage/SettingsRegistry.h"
