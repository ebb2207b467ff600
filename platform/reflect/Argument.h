// The one argument an operation called by name may take (from a binding or the automation).
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tunas {

enum class ArgKind { None, Int, Float, Text, Bool, Object };

struct Argument {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string text;
  Ref<GameObject> object;

  static Argument Int(int v) { Argument a; a.kind = ArgKind::Int; a.i = v; return a; }
  static Argument Float(float v) { Argument a; a.kind = ArgKind::Float; a.f = v; return a; }
  static Argument Bool(bool v) { Argument a; a.kind = ArgKind::Bool; a.b = v; return a; }
  static Argument Text(std::string v) { Argument a; a.kind = ArgKind::Text; a.text = std::move(v); return a; }
  static Argument Object(GameObject* v) { Argument a; a.kind = ArgKind::Object; a.object = v; return a; }
};

const char* ArgKindName(ArgKind kind);

}  // namespace tunas
