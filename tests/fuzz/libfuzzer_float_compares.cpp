// Linked into the fuzz targets only when they are built for libFuzzer. g++'s
// comparison tracing also reports floating-point comparisons, which libFuzzer
// has no hooks for; they carry no guidance worth having, so they are dropped.
extern "C" {
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}
}
