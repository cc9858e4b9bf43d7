#pragma once
// Ingoing texts: small data objects that each yield a text when asked (fixed, localized,
// formatted from other ingoing texts, or coloured), made in the screens' content and shown by
// ComponentIngoingText.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/color.h"

namespace pianino {

class AbstractIngoingText {
 public:
  virtual ~AbstractIngoingText() = default;
  virtual std::string Text() const = 0;
  explicit operator std::string() const { return Text(); }
  std::string ToString() const { return Text(); }
};

using IngoingTextPtr = std::shared_ptr<const AbstractIngoingText>;

class IngoingText : public AbstractIngoingText {
 public:
  explicit IngoingText(std::string value = {}) : text(std::move(value)) {}
  std::string Text() const override { return text; }

  std::string text;
};

class IngoingLocalize : public AbstractIngoingText {
 public:
  explicit IngoingLocalize(std::string textKey = {}) : key(std::move(textKey)) {}
  std::string Text() const override;

  std::string key;
};

// formatedText's text as a composite format: "{0}", "{1}", ... stand for the inputs' texts, and
// "{{" / "}}" for braces.
class IngoingFormatedText : public AbstractIngoingText {
 public:
  std::string Text() const override;

  IngoingTextPtr formatedText;
  std::vector<IngoingTextPtr> inputTexts;
};

class IngoingColor : public AbstractIngoingText {
 public:
  static constexpr const char* COLOR_TAG = "<color=#{0}>{1}</color>";

  std::string Text() const override;

  IngoingTextPtr abstractIngoingText;
  engine::Color color = engine::Color::White();
};

}  // namespace pianino
