// The program of a layer's link check (cmake/engine_layers.cmake): it does
// nothing; linking it with every object of the layer is the check.
int main() {
  return 0;
}
