#pragma name Wexmoral/TwoD/DeathGrenadeExplosion
#pragma blend additive

uniform float _Progress = 0.0;
uniform float _Seed = 0.0;
uniform float _Opacity = 1.0;

const vec3 Ember = vec3(1.0, 0.13, 0.02);
const vec3 Flame = vec3(1.0, 0.48, 0.08);
const vec3 Flash = vec3(1.0, 0.92, 0.7);

// About -1..1, and seamless round the circle.
float Tongues(float angle, float seed) {
    return 0.45 * sin(7.0 * angle + seed) + 0.33 * sin(12.0 * angle + 1.7 * seed) + 0.22 * sin(23.0 * angle + 2.3 * seed);
}

float Band(float offset, float width) { return exp(-offset * offset / (width * width)); }

vec4 Shade() {
    vec2 point = vShape * 2.0 - 1.0;
    float radius = length(point);
    float angle = atan(point.y, point.x + 1e-6);
    float left = 1.0 - _Progress;

    // The shock front stops at the edge of the damage, so that the player learns the range.
    float front = mix(0.96, 0.12, left * left * left * left);
    vec3 light = mix(Ember, Flame, left) * Band(radius - front, 0.008 + 0.018 * left) * 2.6 * left;
    light += Ember * 0.3 * left * smoothstep(0.4 * front, front, radius) * step(radius, front);

    // The fireball burns out from its middle.
    float outer = front * (0.74 + 0.1 * Tongues(angle, _Seed));
    float inner = outer * (1.5 * _Progress - 0.25 + 0.08 * Tongues(angle, _Seed + 40.0));
    float fire = (1.0 - smoothstep(0.72 * outer, outer, radius)) * smoothstep(inner - 0.12, inner + 0.1, radius);
    light += mix(Ember, Flame, fire * left) * fire * 1.5 * left;

    light += Flash * Band(radius, 0.42 * front) * 3.0 * (1.0 - smoothstep(0.0, 0.32, _Progress));
    return vec4(light, _Opacity * (1.0 - smoothstep(0.98, 1.0, radius)));
}
