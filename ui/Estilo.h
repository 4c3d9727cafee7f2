#pragma once

// The look of the program's windows. The field colours the program fixes (the light blue of the
// fields, the cyan of the focus) show only on a style that paints controls from their palette;
// the native styles of some systems draw a list combo box in their own colours. So the program
// draws its windows with Qt's Fusion style on every system.
void UsaEstiloDoPrograma();
