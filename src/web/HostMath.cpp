// The browser's own Math for the few functions of the C library's that the
// core's sound needs: compiled in, their code and tables would make the
// page some 14 KB larger (see docs/performance.md); the engine has them
// anyway, as quick.
// The page gives them as imports of these names (host-math.js tells the
// compiler they come from the page).
extern "C" {
double host_sin(double);
double host_cos(double);
double host_exp(double);
double host_pow(double, double);
double host_fmod(double, double);

double sin(double x) { return host_sin(x); }
double cos(double x) { return host_cos(x); }
double exp(double x) { return host_exp(x); }
double exp2(double x) { return host_pow(2, x); }
double pow(double x, double y) { return host_pow(x, y); }
double fmod(double x, double y) { return host_fmod(x, y); }
}
