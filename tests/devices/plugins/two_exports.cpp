// A plug-in for the loader's tests: two exports with results the test knows.
extern "C" __attribute__((visibility("default"))) int first_export() { return 41; }
extern "C" __attribute__((visibility("default"))) int second_export(int v) { return v + 1; }
