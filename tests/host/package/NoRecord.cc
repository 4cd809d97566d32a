// SPDX-License-Identifier: MIT
// A shared library that is no package: it exports a Register but no record.
extern "C" __attribute__((visibility("default"))) void Register() {}
