/*
 * Turns errors into control values, one controller per axis. SetError stores the three weighted
 * terms and GetControlValue only sums them, so reading twice changes nothing, while each SetError
 * advances the integral.
 */
#include "game/space/framework/ai/pid_controller.h"

#include <algorithm>

namespace game::zeltra {

void PIDController::SetError(float error, float errorChangeRate) {
  proportionalValue = proportionalCoefficient * error;
  // With coefficient 0.1 and a steady error of 4, each call adds 0.4 and the third stops at 1.
  // Influence 0 freezes the stored sum rather than clearing it.
  integralValue = std::clamp(integralValue + integralInfluence * integralCoefficient * error, -1.0f, 1.0f);
  derivativeValue = derivativeCoefficient * errorChangeRate;
}

float PIDController::GetControlValue() const {
  return proportionalValue + integralInfluence * integralValue + derivativeValue;
}

PIDController* PIDController3D::controller(Axis axis) {
  switch (axis) {
    case Axis::X:
      return &controllerXAxis;
    case Axis::Y:
      return &controllerYAxis;
    case Axis::Z:
      return &controllerZAxis;
  }
  return nullptr;
}

void PIDController3D::SetError(Axis axis, float error, float errorChangeRate) {
  if (PIDController* c = controller(axis)) c->SetError(error, errorChangeRate);
}

// An influence set after SetError weighs the output at once, but the build-up only from the next
// SetError.
void PIDController3D::SetIntegralInfluence(Axis axis, float influence) {
  if (PIDController* c = controller(axis)) c->SetIntegralInfluence(influence);
}

void PIDController3D::SetIntegralInfluence(float influence) {
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) SetIntegralInfluence(axis, influence);
}

float PIDController3D::GetControlValue(Axis axis) const {
  switch (axis) {
    case Axis::X:
      return controllerXAxis.GetControlValue();
    case Axis::Y:
      return controllerYAxis.GetControlValue();
    case Axis::Z:
      break;
  }
  return controllerZAxis.GetControlValue();
}

engine::Vec3 PIDController3D::GetControlValues() const {
  return {controllerXAxis.GetControlValue(), controllerYAxis.GetControlValue(),
          controllerZAxis.GetControlValue()};
}

}  // namespace game::zeltra
