#pragma once

#include "engine/core/math.h"

namespace game::zeltra {

// One axis of a steering or movement controller. Its output is proportional + weighted integral +
// derivative; there is no time step: the integral takes one share of the error per SetError, and stays
// within -1..1.
class PIDController {
 public:
  float proportionalCoefficient = 0.01f;
  float integralCoefficient = 0.0f;
  float derivativeCoefficient = 0.0f;
  float proportionalValue = 0.0f;
  float integralValue = 0.0f;
  float derivativeValue = 0.0f;
  float integralInfluence = 1.0f;  // weighs the integral both as it builds up and in the output

  void SetError(float error, float errorChangeRate);
  void SetIntegralInfluence(float influence) { integralInfluence = influence; }
  float GetControlValue() const;
};

// Three controllers, one per steering or movement axis.
class PIDController3D {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  PIDController controllerXAxis;
  PIDController controllerYAxis;
  PIDController controllerZAxis;

  void SetError(Axis axis, float error, float errorChangeRate);
  void SetIntegralInfluence(Axis axis, float influence);
  void SetIntegralInfluence(float influence);
  float GetControlValue(Axis axis) const;
  engine::Vec3 GetControlValues() const;

 private:
  PIDController* controller(Axis axis);
};

// A ship's controllers: one for turning, one for moving.
class ShipPIDController {
 public:
  PIDController3D steeringPIDController;
  PIDController3D movementPIDController;
};

}  // namespace game::zeltra
