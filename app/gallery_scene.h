#pragma once
// The toolkit gallery: one screen with every kind of user-interface object, for looking at the
// toolkit in the window (pianino --scene UiGallery) and for the headless driver's own test.

namespace pianino {

void BuildGalleryScene();

}  // namespace pianino
