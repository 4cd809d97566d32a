// SPDX-License-Identifier: MIT
// A shared library that carries its own resource table, for the resource tests.
extern "C" __attribute__((visibility("default"))) const void* gdi_test_module_anchor() {
    return reinterpret_cast<const void*>(&gdi_test_module_anchor);
}
