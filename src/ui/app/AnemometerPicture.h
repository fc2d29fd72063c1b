#pragma once

#include <QPixmap>

// The anemometer picture of the main window's logo and the splash screen: three cups
// on a hub above a mast, drawn at the given size.
QPixmap anemometerPicture(const QSize& size);
