#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefetch.h"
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
  // The plain pointers (live, liveObject) are looked up by each structural pass and hold until
  // the trees change: an object or component freed moves Object::treeVersion.
  struct Body {
    RefBase owner;           // the Rigidbody2D, or the collider itself for a static body of its own
    Ref<Rigidbody2D> rb;     // empty for a collider's own static body
    Ref<GameObject> object;  // whose transform it follows
    Rigidbody2D* live = nullptr;
    GameObject* liveObject = nullptr;
    b2Body* body = nullptr;
    Pose pose;      // the transform's pose when last synced
    Pose bodyPose;  // Box2D's pose of the body
    Pose now;       // the transform's pose at this step's sync, finite or not
    bool behind = false;  // Box2D's body is not yet at `pose` (placed when a step needs it)
    int fixtures = 0;
  };
  struct Entry {
    Ref<Collider2D> collider;
    Collider2D* live = nullptr;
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
  struct Candidate {
    Entry* entry;
    b2Transform xf;
    b2AABB box;
  };
  std::vector<Candidate> candidates;
  std::vector<Contact> delivering;
  std::uint64_t nextSerial = 1;
  Ref<GameObject> pressed;
  // The trees' version at the last structural pass; a collider added or removed since, or one
  // left out while its body is not simulated, asks for another.
  std::uint64_t structureVersion = 0;
  bool structureDirty = true;
  bool parked = false;
  bool stepNeeded = true;  // a body is dynamic or has a velocity
  bool touched = true;     // Box2D's fixtures or bodies changed since its last step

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

  // Where a body is for the queries: Box2D's pose, or the pose it has not been placed at yet.
  static b2Transform XfOf(const Body& b) {
    if (!b.behind) return b.body->GetTransform();
    return {b2Vec2(b.pose.position.x, b.pose.position.y), b2Rot(b.pose.angle)};
  }

  void Place(Body& b) {
    b.body->SetTransform(b2Vec2(b.pose.position.x, b.pose.position.y), b.pose.angle);
    b.bodyPose = {{b.body->GetPosition().x, b.body->GetPosition().y}, b.body->GetAngle()};
    b.behind = false;
    touched = true;
  }

  void Detach(Entry& e) {
    touched = touched || e.fixture;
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
    touched = true;
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }

  void SyncBody(Body& b) {
    GameObject* object = b.liveObject;
    if (!object) return;
    Rigidbody2D* rb = b.live;
    b2BodyType type = b2_staticBody;
    if (rb && rb->bodyType == RigidbodyType2D::Dynamic) type = b2_dynamicBody;
    if (rb && rb->bodyType == RigidbodyType2D::Kinematic) type = b2_kinematicBody;
    if (b.body->GetType() != type) {
      b.body->SetType(type);
      touched = true;
    }
    if (rb) {
      b.body->SetGravityScale(rb->gravityScale);
      b.body->SetFixedRotation(rb->freezeRotation);
      if (Finite(rb->velocity)) b.body->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
    }
    Pose now = PoseOf(object->transform());
    b.now = now;
    if (now != b.pose && Finite(now)) {  // code moved the object
      b.pose = now;
      b.behind = true;
    }
    if (type == b2_dynamicBody || (type == b2_kinematicBody && (b.body->GetLinearVelocity() != b2Vec2_zero ||
                                                               b.body->GetAngularVelocity() != 0)))
      stepNeeded = true;
  }

  static ShapeKey KeyOf(Collider2D& c, const Body& b) {
    ColliderShape s = c.shape();
    Transform& t = c.transform();
    Vector3 scale = t.lossyScale();
    Vector2 world = t.TransformPoint(Vector3(s.center)).xy() - b.pose.position;
    // An unturned body (the rule) needs no trigonometry: the cosine of a zero is one, its sine itself.
    const float turn = -b.pose.angle;
    const float cos = turn == 0 ? 1.f : std::cos(turn), sin = turn == 0 ? turn : std::sin(turn);
    ShapeKey k;
    k.circle = s.circle;
    k.center = {world.x * cos - world.y * sin, world.x * sin + world.y * cos};
    // The body's own object was measured by its sync a moment ago.
    k.angle = (c.gameObject() == b.liveObject ? b.now.angle : PoseOf(t).angle) - b.pose.angle;
    k.halfSize = {std::max(kMinExtent, std::abs(s.size.x * scale.x) / 2),
                  std::max(kMinExtent, std::abs(s.size.y * scale.y) / 2)};
    k.radius = std::max(kMinExtent, s.radius * std::max(std::abs(scale.x), std::abs(scale.y)));
    k.trigger = c.isTrigger;
    return k;
  }

  void SyncShape(Entry& e) {
    ShapeKey k = KeyOf(*e.live, *e.body);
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
      touched = true;
    } else {
      if (e.fixture) body->DestroyFixture(e.fixture);
      b2FixtureDef def;
      def.shape = k.circle ? static_cast<b2Shape*>(&circle) : &box;
      def.density = 1;
      def.isSensor = k.trigger;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
      e.fixture = body->CreateFixture(&def);
      touched = true;
    }
    e.key = k;
  }

  // Which body each collider belongs to, and which bodies there are.
  void SyncStructure() {
    parked = false;
    for (auto& e : entries) {
      Collider2D* c = e->live = e->collider.get();
      Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
      if (!c || (rb && !rb->simulated)) {
        parked = parked || c;
        Detach(*e);
        continue;
      }
      RefBase owner(rb ? static_cast<Object*>(rb) : c);
      if (e->body && e->body->owner == owner) continue;
      Detach(*e);
      e->body = BodyFor(owner, rb, *(rb ? rb->gameObject() : c->gameObject()));
      e->body->fixtures++;
    }
    std::erase_if(entries, [](auto& e) { return !e->live; });
    std::erase_if(bodies, [&](auto& b) {
      if (b->fixtures > 0) return false;
      world.DestroyBody(b->body);
      return true;
    });
    for (auto& b : bodies) {
      b->live = b->rb.get();
      b->liveObject = b->object.get();
    }
    structureVersion = Object::treeVersion();
    structureDirty = false;
  }

  bool StructureChanged() const {
    if (structureDirty || parked || structureVersion != Object::treeVersion()) return true;
    for (auto& b : bodies)
      if (b->live && !b->live->simulated) return true;
    return false;
  }

  // The step's records and Box2D's are cold at the start of a frame (drawing the last one has
  // pushed them out): asked for together, in two waves (the second needs the first's pointers),
  // their waits overlap instead of coming one by one.
  void PrefetchRecords() const {
    for (auto& b : bodies) Prefetch(b.get(), b.get() + 1);
    for (auto& e : entries) Prefetch(e.get(), e.get() + 1);
  }
  void PrefetchBox2D() const {
    for (auto& b : bodies) Prefetch(b->body, b->body + 1);
    for (auto& e : entries)
      if (e->fixture) Prefetch(e->fixture, e->fixture + 1);
  }

  // Step 1: the world takes what the components and transforms say now.
  void Sync() {
    PrefetchRecords();
    if (StructureChanged()) SyncStructure();
    PrefetchBox2D();
    stepNeeded = false;
    for (auto& b : bodies) SyncBody(*b);
    for (auto& e : entries)
      if (e->body) SyncShape(*e);
    // Box2D's broad phase is only told of moves when it steps.
    if (stepNeeded)
      for (auto& b : bodies)
        if (b->behind) Place(*b);
  }

  // Step 3: moving bodies carry their objects.
  void WriteBack() {
    for (auto& b : bodies) {
      if (b->body->GetType() == b2_staticBody || !b->liveObject) continue;
      Transform& t = b->liveObject->transform();
      Pose now{{b->body->GetPosition().x, b->body->GetPosition().y}, b->body->GetAngle()};
      if (now != b->bodyPose) {  // otherwise the pose synced before the step holds
        if (now.position != b->bodyPose.position)
          t.SetPosition({now.position.x, now.position.y, t.position().z});
        if (now.angle != b->bodyPose.angle) {
          Vector3 e = t.eulerAngles();
          t.SetEulerAngles({e.x, e.y, now.angle / kDegToRad});
        }
        b->pose = PoseOf(t);
        b->bodyPose = now;
      }
      if (Rigidbody2D* rb = b->live) {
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
      if (e->fixture && e->body->body->GetType() != b2_dynamicBody) {
        Candidate& c = candidates.emplace_back(Candidate{e.get(), XfOf(*e->body), {}});
        e->fixture->GetShape()->ComputeAABB(&c.box, c.xf, 0);
      }
    overlapsNow.clear();
    for (size_t i = 0; i < candidates.size(); ++i)
      for (size_t j = i + 1; j < candidates.size(); ++j) {
        const Candidate& ca = candidates[i];
        const Candidate& cb = candidates[j];
        Entry& a = *ca.entry;
        Entry& b = *cb.entry;
        b2Body* ba = a.body->body;
        b2Body* bb = b.body->body;
        if (ba == bb || (!a.fixture->IsSensor() && !b.fixture->IsSensor())) continue;
        if (ba->GetType() != b2_kinematicBody && bb->GetType() != b2_kinematicBody) continue;
        if (!b2TestOverlap(ca.box, cb.box)) continue;
        if (!b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, ca.xf, cb.xf)) continue;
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
  impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider2D& collider) {
  auto& entries = impl_->entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->collider.get() == &collider; });
  if (it == entries.end()) return;
  std::uint64_t serial = (*it)->serial;
  impl_->Detach(**it);
  entries.erase(it);
  impl_->structureDirty = true;
  std::erase_if(impl_->overlaps, [&](auto& p) { return p.first == serial || p.second == serial; });
}

void PhysicsWorld::Step(float seconds) {
  impl_->Sync();
  // Still kinematic and static bodies: Box2D's step would only find their new pairs, and a step
  // of no time does that; with nothing changed in Box2D it has nothing to do.
  if (impl_->stepNeeded || impl_->touched) impl_->world.Step(impl_->stepNeeded ? seconds : 0.f, 8, 3);
  impl_->touched = false;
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
    if (!e->fixture || !c->isActiveAndEnabled() ||
        !e->fixture->GetShape()->TestPoint(Impl::XfOf(*e->body), b2Vec2(point.x, point.y)))
      continue;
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
