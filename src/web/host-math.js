// The imports that src/web/HostMath.cpp asks the page for, which the
// page's core.js gives from the browser's Math.
mergeInto(LibraryManager.library, {
  host_sin() {}, host_cos() {}, host_exp() {}, host_pow() {}, host_fmod() {},
});
