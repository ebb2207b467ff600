/*
 * Describes the clip, its tracks, keys and event calls to the registry, field by field under fixed
 * names, so that clips can be handled as data; playing them is the Animator's work.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void AnimationClip::Register(Registry& reg) {
  reg.enumeration<Property>("AnimatedProperty")
      .value("LocalPosition", Property::LocalPosition)
      .value("LocalRotation", Property::LocalRotation)
      .value("LocalScale", Property::LocalScale)
      .value("Color", Property::Color)
      .value("Alpha", Property::Alpha);
  // A key carries a vector, a colour and an alpha side by side; the track's property decides which
  // one the Animator reads.
  reg.record<Key>("AnimationKey")
      .field<&Key::time>("time")
      .field<&Key::value>("value")
      .field<&Key::color>("color")
      .field<&Key::alpha>("alpha");
  reg.record<Track>("AnimationTrack")
      .field<&Track::path>("path")
      .field<&Track::property>("property")
      .field<&Track::ease>("ease")
      .field<&Track::keys>("keys");
  reg.record<EventKey>("AnimationEventKey").field<&EventKey::time>("time").field<&EventKey::call>("call");
  reg.record<AnimationClip>("AnimationClip")
      .field<&AnimationClip::name>("name")
      .field<&AnimationClip::length>("length")
      .field<&AnimationClip::loop>("loop")
      .field<&AnimationClip::tracks>("tracks")
      .field<&AnimationClip::events>("events");
}

}  // namespace tunas
