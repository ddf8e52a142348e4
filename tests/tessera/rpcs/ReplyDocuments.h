#pragma once

// The reply and push fixtures moved to tests/support, beside the test game server that sends them.
#include "support/ReplyDocuments.h"
