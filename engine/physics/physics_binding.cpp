// Which body each collider rides on, and the Bullet objects that stand for them.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace kr {
namespace {

template <typename T>
void EraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

// Bullet's damping keeps (1 - d)^dt of the velocity each step; drag keeps 1 / (1 + drag dt).
float DampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* b = dynamic_cast<Rigidbody*>(comp.get());
            if (b && b->state_ && b->state_->registered) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::Bind(Collider* c) {
    ColliderState& st = *c->state_;
    Transform* t = c->transform();
    st.layer = c->gameObject()->layer();
    st.shapeScale = t->lossyScale();
    st.shape = c->CreateShape(st.shapeScale);
    st.shape->setUserPointer(c);
    Remember(st, t);
    st.pose = ToBt(t->TransformPoint(c->center()), t->rotation());
    st.sweepValid = false;
    st.boxKnown = false;
    st.queryFresh = true;
    st.body = FindBody(c);
    st.parent = t->parent();
    st.root = t->root();
    st.boundAsTrigger = c->isTrigger();
    if (st.body && !st.boundAsTrigger) {
        st.body->state_->solids.push_back(c);
        RebuildBody(st.body);
        return;
    }
    st.object = std::make_unique<btCollisionObject>();
    st.object->setCollisionShape(st.shape.get());
    st.object->setWorldTransform(st.pose);
    st.object->setUserPointer(c);
    st.object->setUserIndex(st.boundAsTrigger ? kTriggerObjectFlag : 0);
    st.object->setFriction(kShapeFriction);
    if (st.boundAsTrigger)
        st.object->setCollisionFlags(st.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Nothing of ours ever wakes a standalone shape; keeping it asleep spares Bullet from
    // refreshing its box every step.
    st.object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(st.object.get(), int(LayerBit(st.layer)), int(layers_.MaskOf(st.layer)));
    if (st.boundAsTrigger && unsigned(st.layer) < unsigned(kLayerCount)) ++triggersOnLayer_[size_t(st.layer)];
    if (st.body) st.body->state_->triggers.push_back(c);
}

void PhysicsWorld::Unbind(Collider* c) {
    ColliderState& st = *c->state_;
    if (st.object) {
        world_->removeCollisionObject(st.object.get());
        st.object.reset();
        if (st.boundAsTrigger && unsigned(st.layer) < unsigned(kLayerCount)) --triggersOnLayer_[size_t(st.layer)];
        if (st.body) EraseOne(st.body->state_->triggers, c);
    } else if (st.body) {
        EraseOne(st.body->state_->solids, c);
        RebuildBody(st.body);
    }
    if (!st.boundAsTrigger) {
        // Something resting on this shape must notice it is gone.
        for (Rigidbody* b : bodies_)
            if (!b->state_->kinematic) b->state_->rb->activate(true);
    }
    st.body = nullptr;
}

// A body collides as its solid shapes do: by their layers, not by its own object's (which
// may carry only triggers). Shapes on several layers share the union of their filters.
LayerMask PhysicsWorld::TriggerLayers() const {
    LayerMask m = 0;
    for (int l = 0; l < kLayerCount; ++l)
        if (triggersOnLayer_[size_t(l)] > 0) m |= LayerBit(l);
    return m;
}

LayerMask PhysicsWorld::BodyGroup(Rigidbody* b) const {
    LayerMask group = 0;
    for (Collider* c : b->state_->solids) group |= LayerBit(c->state_->layer);
    return group ? group : LayerBit(b->gameObject()->layer());
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    BodyState& st = *b->state_;
    SettleMotion(st);
    btRigidBody* rb = st.rb.get();
    if (rb->getBroadphaseHandle()) world_->removeRigidBody(rb);

    // A fresh compound of the solid colliders, each placed relative to the body.
    auto compound = std::make_unique<btCompoundShape>();
    btTransform bodyPose = rb->getWorldTransform();
    btTransform inv = bodyPose.inverse();
    for (Collider* c : st.solids) compound->addChildShape(inv * c->state_->pose, c->state_->shape.get());
    rb->setCollisionShape(compound.get());
    st.compound = std::move(compound);
    st.childPosesDirty = false;

    st.kinematic = b->isKinematic_;
    st.stillStep = 0.0f;
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (st.kinematic) {
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        rb->setActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(flags);
        float mass = b->mass_;
        btVector3 inertia(0, 0, 0);
        if (st.compound->getNumChildShapes() > 0) {
            st.compound->calculateLocalInertia(mass, inertia);
        } else {
            inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube's
        }
        rb->setMassProps(mass, inertia);
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0.0f);
    }
    rb->updateInertiaTensor();
    rb->setDamping(DampingFromDrag(b->drag_, lastStep_), DampingFromDrag(b->angularDrag_, lastStep_));
    int k = b->constraints_;
    rb->setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    rb->setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    if (b->useGravity_) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // A kinematic body without solid shapes can touch nothing and nothing can touch it:
    // it stays out of the Bullet world, which would otherwise refresh its box, its island
    // and its pairs every step. Step still works out its velocity from its motion.
    if (!(st.kinematic && st.solids.empty())) {
        LayerMask group = BodyGroup(b);
        LayerMask mask = 0;
        for (int l = 0; l < kLayerCount; ++l)
            if (group & LayerBit(l)) mask |= layers_.MaskOf(l);
        world_->addRigidBody(rb, int(group), int(mask));
    }
    // A switch between kinematic and dynamic is a teleport, not a sweep.
    for (std::vector<Collider*>* list : {&st.solids, &st.triggers})
        for (Collider* c : *list) {
            c->state_->sweepValid = false;
            c->state_->queryFresh = true;
        }
}

void PhysicsWorld::RebindAll() {
    rebindAll_ = false;
    std::vector<Collider*> all = colliders_;
    for (Collider* c : all) {
        ColliderState& st = *c->state_;
        if (!st.registered) continue;
        if (FindBody(c) != st.body || st.boundAsTrigger != c->isTrigger()) {
            Unbind(c);
            Bind(c);
        }
    }
}

void PhysicsWorld::FlushStructure() {
    // A destroyed collider is out of the game at once, though its object goes at frame end.
    if (Object::DestroyMarks() == seenDestroyMarks_ && !rebindAll_) return;
    seenDestroyMarks_ = Object::DestroyMarks();
    for (size_t i = colliders_.size(); i-- > 0;)
        if (i < colliders_.size() && colliders_[i]->destroyRequested()) Remove(colliders_[i]);
    for (size_t i = bodies_.size(); i-- > 0;)
        if (i < bodies_.size() && bodies_[i]->destroyRequested()) Remove(bodies_[i]);
    if (rebindAll_) RebindAll();
}

void PhysicsWorld::UpdateFilters(Collider* c) {
    ColliderState& st = *c->state_;
    if (st.object && st.boundAsTrigger) {
        if (unsigned(st.layer) < unsigned(kLayerCount)) --triggersOnLayer_[size_t(st.layer)];
        if (unsigned(c->gameObject()->layer()) < unsigned(kLayerCount)) ++triggersOnLayer_[size_t(c->gameObject()->layer())];
    }
    st.layer = c->gameObject()->layer();
    st.queryFresh = true;
    if (st.object) {
        btBroadphaseProxy* proxy = st.object->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = int(LayerBit(st.layer));
        proxy->m_collisionFilterMask = int(layers_.MaskOf(st.layer));
        world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    } else if (st.body) {
        UpdateBodyFilters(st.body);
    }
}

void PhysicsWorld::UpdateBodyFilters(Rigidbody* b) {
    btBroadphaseProxy* proxy = b->state_->rb->getBroadphaseHandle();
    if (!proxy) return;
    LayerMask group = BodyGroup(b);
    LayerMask mask = 0;
    for (int l = 0; l < kLayerCount; ++l)
        if (group & LayerBit(l)) mask |= layers_.MaskOf(l);
    proxy->m_collisionFilterGroup = int(group);
    proxy->m_collisionFilterMask = int(mask);
    world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

}  // namespace kr
