// Entry of the in-process GUI tests: GTK is initialised for testing before GoogleTest runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_test_init(&argc, &argv, nullptr);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
