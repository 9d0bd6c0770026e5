// Parts of the main window that other units provide. Each unit removes its stand-ins from here
// when it brings its own definitions.
#include "win/Mainfrm.h"

namespace quillon {


}
