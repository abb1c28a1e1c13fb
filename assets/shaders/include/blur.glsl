// The mean of four filtered taps on the diagonals, `reach` texels of the main texture away.
vec3 Blurred(vec2 uv, float reach) {
    vec2 d = reach / vec2(textureSize(_MainTex, 0));
    return 0.25 * (texture(_MainTex, uv + d).rgb + texture(_MainTex, uv - d).rgb +
                   texture(_MainTex, uv + vec2(d.x, -d.y)).rgb + texture(_MainTex, uv - vec2(d.x, -d.y)).rgb);
}

// How far a level of the bloom reaches into the larger one as it is spread back over it, in its own texels.
const float SpreadReach = 0.6;
