#pragma once

// View > Theme: 0 the system's look, 1 light, 2 dark. Light and dark use the Fusion
// style with a palette of their own for every window and dialog; the pictures keep
// their own colours whatever the theme.
void applyTheme(int theme);
