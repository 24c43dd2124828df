// fruitsalad: plays the counting-out game on a circle of 54 fruits.
#include "run/frame.h"

int main() {
  return elimination::run();
}
