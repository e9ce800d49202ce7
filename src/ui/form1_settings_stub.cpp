// Stand-ins for the settings moments of the main window until the settings store lands.
#include "ui/Zelba02U.h"

namespace zelba {

void TForm1::S1Click() {}

}  // namespace zelba
