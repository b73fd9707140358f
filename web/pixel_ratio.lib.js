// Linked into kickrider.js (--js-library): SDL sizes the canvas's drawable as its CSS size
// times this ratio, at the start and on every resize. The page's loader.js says what it is:
// the screen's own ratio capped, so that a dense phone screen is not drawn pixel for pixel.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.kickriderPixelRatio ? Module.kickriderPixelRatio() : (window.devicePixelRatio || 1.0);
  },
});
