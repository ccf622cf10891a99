items(@@item:fragment@@) = Array(@@description:fragment@@, @@cost:jsnum@@, @@ship:jsnum@@)
