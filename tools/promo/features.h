#pragma once
// The three features the promotion clips show, each as a headless script with "film" lines
// (film_script.h) over the instrument screen.

#include <string>
#include <vector>

namespace promo {

struct Feature {
  std::string name;  // the clip's file name without extension
  std::vector<std::string> lines;
};

const std::vector<Feature>& Features();

}  // namespace promo
