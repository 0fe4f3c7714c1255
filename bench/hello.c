/* The yardstick for start-up: a minimal C program that prints one line. */
#include <stdio.h>

int main(void) {
  puts("hello");
  return 0;
}
