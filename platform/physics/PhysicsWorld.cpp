#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tunas {
namespace {

PhysicsWorld* current = nullptr;
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kMinExtent = 0.005f;  // Box2D's linear slop: thinner shapes are degenerate

struct Pose {
  Vector2 position;
  float angle = 0;  // radians
  bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Transform& t) { return {t.position().xy(), t.eulerAngles().z * kDegToRad}; }

// Box2D asserts on non-finite input; a broken value keeps the body or shape where it was.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Pose& p) { return Finite(p.position) && std::isfinite(p.angle); }

// The object with the collider, and the object of its body when that is another one.
// The collider's object, and its body's when that is another (no list: a contact allocates nothing).
struct Receivers {
  GameObject* objects[2] = {nullptr, nullptr};
  explicit Receivers(Collider2D& collider) {
    objects[0] = collider.gameObject();
    if (Rigidbody2D* rb = collider.attachedRigidbody())
      if (rb->gameObject() != collider.gameObject()) objects[1] = rb->gameObject();
  }
  GameObject** begin() { return objects; }
  GameObject** end() { return objects + (objects[1] ? 2 : 1); }
};

// Calls f on every component of the object; components added or destroyed by a call are seen
// through handles, never through the live list.
// A handful of components is the rule: their handles are held in place.
template <class F>
void ForEachComponent(GameObject& object, F&& f) {
  constexpr size_t kInPlace = 16;
  const size_t n = object.components().size();
  Ref<Component> inPlace[kInPlace];
  std::vector<Ref<Component>> more(n > kInPlace ? n : 0);
  Ref<Component>* list = n > kInPlace ? more.data() : inPlace;
  for (size_t i = 0; i < n; ++i) list[i] = object.components()[i].get();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = list[i].get()) f(*c);
}

bool Doomed(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->destroyRequested()) return true;
  return false;
}

// A collider's outline relative to its body, with the object's scale applied.
struct ShapeKey {
  bool circle = false;
  Vector2 center;
  float angle = 0;
  Vector2 halfSize;  // box
  float radius = 0;  // circle
  bool trigger = false;
  bool operator==(const ShapeKey&) const = default;
};

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener {
  struct Body {
    RefBase owner;           // the Rigidbody2D, or the collider itself for a static body of its own
    Ref<Rigidbody2D> rb;     // empty for a collider's own static body
    Ref<GameObject> object;  // whose transform it follows
    b2Body* body = nullptr;
    Pose pose;      // the transform's pose when last synced
    Pose bodyPose;  // the body's pose when last synced
    int fixtures = 0;
  };
  struct Entry {
    Ref<Collider2D> collider;
    std::uint64_t serial = 0;
    Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    ShapeKey key;
  };
  struct Contact {
    Ref<Collider2D> a, b;
    bool trigger = false;
  };

  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<Entry>> entries;  // in the order they were enabled
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<Contact> queue;
  // Pairs found by FindOverlaps, sorted; the lists of a step are kept so a step allocates nothing.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps, overlapsNow;
  std::vector<Entry*> candidates;
  std::vector<Contact> delivering;
  std::uint64_t nextSerial = 1;
  Ref<GameObject> pressed;

  Impl() {
    world.SetContactListener(this);
    // Bodies moved by code are teleported; sleeping would hide the contacts that follows.
    world.SetAllowSleeping(false);
  }

  static Entry* EntryOf(b2Fixture* f) { return reinterpret_cast<Entry*>(f->GetUserData().pointer); }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    queue.push_back({EntryOf(fa)->collider, EntryOf(fb)->collider, fa->IsSensor() || fb->IsSensor()});
  }

  void Detach(Entry& e) {
    if (e.fixture) e.body->body->DestroyFixture(e.fixture);
    if (e.body) e.body->fixtures--;
    e.fixture = nullptr;
    e.body = nullptr;
  }

  Body* BodyFor(const RefBase& owner, Rigidbody2D* rb, GameObject& object) {
    for (auto& b : bodies)
      if (b->owner == owner) return b.get();
    auto b = std::make_unique<Body>();
    b->owner = owner;
    b->rb = rb;
    b->object = &object;
    b->pose = PoseOf(object.transform());
    if (!Finite(b->pose)) {
      Log::Error("Physics: " + object.path() + " is not at a finite place; its body starts at the origin");
      b->pose = {};
    }
    b2BodyDef def;
    def.position.Set(b->pose.position.x, b->pose.position.y);
    def.angle = b->pose.angle;
    b->body = world.CreateBody(&def);
    b->bodyPose = b->pose;
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }

  void SyncBody(Body& b) {
    GameObject* object = b.object.get();
    if (!object) return;
    Rigidbody2D* rb = b.rb.get();
    b2BodyType type = b2_staticBody;
    if (rb && rb->bodyType == RigidbodyType2D::Dynamic) type = b2_dynamicBody;
    if (rb && rb->bodyType == RigidbodyType2D::Kinematic) type = b2_kinematicBody;
    if (b.body->GetType() != type) b.body->SetType(type);
    if (rb) {
      b.body->SetGravityScale(rb->gravityScale);
      b.body->SetFixedRotation(rb->freezeRotation);
      if (Finite(rb->velocity)) b.body->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
    }
    Pose now = PoseOf(object->transform());
    if (now != b.pose && Finite(now)) {  // code moved the object
      b.body->SetTransform(b2Vec2(now.position.x, now.position.y), now.angle);
      b.pose = now;
    }
    b.bodyPose = {{b.body->GetPosition().x, b.body->GetPosition().y}, b.body->GetAngle()};
  }

  static ShapeKey KeyOf(Collider2D& c, const Body& b) {
    ColliderShape s = c.shape();
    Transform& t = c.transform();
    Vector3 scale = t.lossyScale();
    Vector2 world = t.TransformPoint(Vector3(s.center)).xy() - b.pose.position;
    float cos = std::cos(-b.pose.angle), sin = std::sin(-b.pose.angle);
    ShapeKey k;
    k.circle = s.circle;
    k.center = {world.x * cos - world.y * sin, world.x * sin + world.y * cos};
    k.angle = PoseOf(t).angle - b.pose.angle;
    k.halfSize = {std::max(kMinExtent, std::abs(s.size.x * scale.x) / 2),
                  std::max(kMinExtent, std::abs(s.size.y * scale.y) / 2)};
    k.radius = std::max(kMinExtent, s.radius * std::max(std::abs(scale.x), std::abs(scale.y)));
    k.trigger = c.isTrigger;
    return k;
  }

  void SyncShape(Entry& e) {
    ShapeKey k = KeyOf(*e.collider, *e.body);
    if ((e.fixture && k == e.key) || !Finite(k.center) || !std::isfinite(k.angle) || !Finite(k.halfSize) ||
        !std::isfinite(k.radius))
      return;
    b2CircleShape circle;
    circle.m_p.Set(k.center.x, k.center.y);
    circle.m_radius = k.radius;
    b2PolygonShape box;
    box.SetAsBox(k.halfSize.x, k.halfSize.y, b2Vec2(k.center.x, k.center.y), k.angle);
    b2Body* body = e.body->body;
    if (e.fixture && e.key.circle == k.circle) {
      // Reshaped in place (a scale tween, say), so the contacts it has stay and do not enter again.
      if (k.circle)
        *static_cast<b2CircleShape*>(e.fixture->GetShape()) = circle;
      else
        *static_cast<b2PolygonShape*>(e.fixture->GetShape()) = box;
      e.fixture->SetSensor(k.trigger);
      body->ResetMassData();
      body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
    } else {
      if (e.fixture) body->DestroyFixture(e.fixture);
      b2FixtureDef def;
      def.shape = k.circle ? static_cast<b2Shape*>(&circle) : &box;
      def.density = 1;
      def.isSensor = k.trigger;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
      e.fixture = body->CreateFixture(&def);
    }
    e.key = k;
  }

  // Step 1: the world takes what the components and transforms say now.
  void Sync() {
    for (auto& e : entries) {
      Collider2D* c = e->collider.get();
      Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
      if (!c || (rb && !rb->simulated)) {
        Detach(*e);
        continue;
      }
      RefBase owner(rb ? static_cast<Object*>(rb) : c);
      if (e->body && e->body->owner == owner) continue;
      Detach(*e);
      e->body = BodyFor(owner, rb, *(rb ? rb->gameObject() : c->gameObject()));
      e->body->fixtures++;
    }
    std::erase_if(entries, [](auto& e) { return !e->collider; });
    std::erase_if(bodies, [&](auto& b) {
      if (b->fixtures > 0) return false;
      world.DestroyBody(b->body);
      return true;
    });
    for (auto& b : bodies) SyncBody(*b);
    for (auto& e : entries)
      if (e->body) SyncShape(*e);
  }

  // Step 3: moving bodies carry their objects.
  void WriteBack() {
    for (auto& b : bodies) {
      if (b->body->GetType() == b2_staticBody || !b->object) continue;
      Transform& t = b->object->transform();
      Pose now{{b->body->GetPosition().x, b->body->GetPosition().y}, b->body->GetAngle()};
      if (now.position != b->bodyPose.position)
        t.SetPosition({now.position.x, now.position.y, t.position().z});
      if (now.angle != b->bodyPose.angle) {
        Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, now.angle / kDegToRad});
      }
      b->pose = PoseOf(t);
      b->bodyPose = now;
      if (Rigidbody2D* rb = b->rb.get()) {
        b2Vec2 v = b->body->GetLinearVelocity();
        rb->velocity = {v.x, v.y};
      }
    }
  }

  // Step 4: trigger overlaps where neither body is dynamic and one is kinematic; Box2D makes no
  // contacts for those pairs.
  void FindOverlaps() {
    candidates.clear();
    for (auto& e : entries)
      if (e->fixture && e->body->body->GetType() != b2_dynamicBody) candidates.push_back(e.get());
    overlapsNow.clear();
    for (size_t i = 0; i < candidates.size(); ++i)
      for (size_t j = i + 1; j < candidates.size(); ++j) {
        Entry& a = *candidates[i];
        Entry& b = *candidates[j];
        b2Body* ba = a.body->body;
        b2Body* bb = b.body->body;
        if (ba == bb || (!a.fixture->IsSensor() && !b.fixture->IsSensor())) continue;
        if (ba->GetType() != b2_kinematicBody && bb->GetType() != b2_kinematicBody) continue;
        if (!b2TestOverlap(a.fixture->GetAABB(0), b.fixture->GetAABB(0))) continue;
        if (!b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, ba->GetTransform(), bb->GetTransform()))
          continue;
        std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a.serial, b.serial);
        overlapsNow.push_back(key);
        if (!std::binary_search(overlaps.begin(), overlaps.end(), key)) queue.push_back({a.collider, b.collider, true});
      }
    std::sort(overlapsNow.begin(), overlapsNow.end());
    overlaps.swap(overlapsNow);
  }

  bool InWorld(const Collider2D* c) const {
    if (!c || !c->isActiveAndEnabled()) return false;
    for (auto& e : entries)
      if (e->collider.get() == c) return e->fixture != nullptr;
    return false;
  }

  // Step 5: the queued contacts, after the step, to both sides.
  void Deliver() {
    // Handlers may queue more contacts: those wait for the next step.
    std::vector<Contact>& contacts = delivering;
    contacts.clear();
    contacts.swap(queue);
    // Who is out is settled before the first handler runs. Destruction waits for the frame's end,
    // so a handler that marks the other side destroyed (a clean-up zone sweeping a clock away)
    // must not hide this step's contacts from that side's own components.
    std::erase_if(contacts, [](const Contact& c) {
      return !c.a || !c.b || Doomed(c.a->gameObject()) || Doomed(c.b->gameObject());
    });
    for (Contact& contact : contacts) {
      Collider2D* a = contact.a.get();
      Collider2D* b = contact.b.get();
      if (!InWorld(a) || !InWorld(b)) continue;
      for (const auto& side : {std::pair{contact.a, contact.b}, std::pair{contact.b, contact.a}}) {
        const Ref<Collider2D>& own = side.first;
        const Ref<Collider2D>& other = side.second;
        if (!own || !other) continue;
        for (GameObject* receiver : Receivers(*own)) {
          if (contact.trigger) {
            ForEachComponent(*receiver, [&](Component& c) {
              if (other) c.OnTriggerEnter2D(*other);
            });
          } else {
            Collision2D collision(*other, *own);
            ForEachComponent(*receiver, [&](Component& c) { c.OnCollisionEnter2D(collision); });
          }
        }
      }
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { current = this; }

PhysicsWorld::~PhysicsWorld() {
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::Add(Collider2D& collider) {
  for (auto& e : impl_->entries)
    if (e->collider.get() == &collider) return;
  auto e = std::make_unique<Impl::Entry>();
  e->collider = &collider;
  e->serial = impl_->nextSerial++;
  impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider2D& collider) {
  auto& entries = impl_->entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->collider.get() == &collider; });
  if (it == entries.end()) return;
  std::uint64_t serial = (*it)->serial;
  impl_->Detach(**it);
  entries.erase(it);
  std::erase_if(impl_->overlaps, [&](auto& p) { return p.first == serial || p.second == serial; });
}

void PhysicsWorld::Step(float seconds) {
  impl_->Sync();
  impl_->world.Step(seconds, 8, 3);
  impl_->WriteBack();
  impl_->FindOverlaps();
  impl_->Deliver();
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
  impl_->Sync();  // code may have moved objects since the last step
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (auto& e : impl_->entries) {
    Collider2D* c = e->collider.get();
    if (!e->fixture || !c->isActiveAndEnabled() || !e->fixture->TestPoint(b2Vec2(point.x, point.y))) continue;
    float z = c->transform().position().z;
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

void PhysicsWorld::Press(Vector2 point) {
  Collider2D* hit = OverlapPoint(point);
  impl_->pressed = hit ? hit->gameObject() : nullptr;
  if (hit) ForEachComponent(*hit->gameObject(), [](Component& c) { c.OnMouseDown(); });
}

void PhysicsWorld::Release() {
  GameObject* object = impl_->pressed.get();
  impl_->pressed = nullptr;
  if (object && object->activeInHierarchy()) ForEachComponent(*object, [](Component& c) { c.OnMouseUp(); });
}

}  // namespace tunas
