// Dialog resource 101, the setup dialog, as data for the dialog manager.
#pragma once

#include "platform/dialog_template.h"

extern const dialog_template setup_dialog_template;
