#pragma name Wexmoral/TwoD/PhaseBarrier
#include "include/map_shapes.glsl"

uniform vec4 _EmissionColor = vec4(0.0, 0.05, 0.08, 1.0);
uniform float _Intensity = 1.0;
uniform float _PulseIntensity = 0.25;

vec4 Shade() {
    float depth = BoxDepth();
    float along = LengthwisePoint().x;
    float bars = Line(ToNearest(along, 0.13), 0.04) * Inside(depth - 0.08);
    float pulse = _PulseIntensity * (0.5 + 0.5 * sin(2.5 * along - 5.0 * uTime));
    float light = mix(0.16 + bars * (0.25 + pulse), 1.0, Inside(LineWeight - depth));

    // The dashes of the open barrier are faint and dark, and must still show where the wall will be.
    float lift = 1.0 + 2.2 * (1.0 - smoothstep(0.11, 0.18, vColor.a));
    vec3 color = vColor.rgb * light * lift * _Intensity + _EmissionColor.rgb * _EmissionColor.a;
    return vec4(color, vColor.a * lift * 1.4 / max(1.0, vColor.a * 1.4) * Inside(depth));
}
